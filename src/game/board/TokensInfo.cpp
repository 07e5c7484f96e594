/*
 * Gives a token its picture, touch area and draw order, and lets it be tapped while a move is on
 * offer. Starting the animation sets canMove, which takes() requires, and stopping it clears the
 * flag, so ring and taps come and go together. initToken has to run first, because the ring is
 * scaled to the content size set there.
 */
#include "game/board/TokensInfo.h"

#include "ui/Makers.h"
#include "ui/Storage.h"

namespace zimo {

namespace {

/// The board choice whose tokens stand upright.
constexpr int standingTokensBoard = 1;
constexpr float overhang = 4;
constexpr std::uint8_t ringOpacity = 180;

std::string colorName(PlayerColor color) {
    switch (color) {
    case GREEN: return "green";
    case YELLOW: return "yellow";
    case BLUE: return "blue";
    default: return "red";
    }
}

// One round lasts 1.2 seconds: 0.8 of growing, with the fade-out in the last 0.3, then 0.4 of
// rest. The ring has faded out before the next round snaps it back to its first scale. A scale of
// 1.1 grows to 1.65.
Action pulse(float scale) {
    return act::forever(act::sequence({
        act::scaleTo(0, scale),
        act::spawn({act::fadeTo(0.3f, ringOpacity), act::scaleTo(0.8f, 1.5f * scale),
                    act::sequence({act::delay(0.5f), act::fadeOut(0.3f)})}),
        act::delay(0.4f),
    }));
}

} // namespace

std::string tokenPicture(PlayerColor color) {
    return colorName(color) + "_token_selector_bg.png";
}

void TokensInfo::initToken(int id, const std::string& key, PlayerColor tokenColor, float cellSize) {
    state.id = id;
    tokenName = key;
    color = tokenColor;
    setTexture(tokenPicture(color));
    setName(key);
    setContentSize({cellSize + overhang, cellSize + overhang});
    addTouchEvents();
    if (Storage::getSelectedGameBoard() == standingTokensBoard) {
        // The flat picture turns invisible, but the token's own size still defines the touch area.
        setOpacity(0);
        addSprite(this, colorName(color) + "_token.png",
                  {.at = at(this, 1, 1) - Vec2{18, 25}, .anchor = anchor::bottom, .scale = 0.7f, .z = 1});
    }
}

void TokensInfo::addTouchEvents() {
    if (getTouchListener())
        return;
    const auto onEnded = [this](const Touch& touch) {
        // Tested again at the end, since the finger may have left the token or canMove may have
        // been cleared meanwhile.
        if (takes(touch) && onTokenTapped)
            onTokenTapped(getFieldId());
    };
    setTouchListener({.onBegan = [this](const Touch& touch) { return takes(touch); }, .onEnded = onEnded});
}

bool TokensInfo::takes(const Touch& touch) const {
    const Size size = getContentSize();
    return canMove && Rect{getPosition() - size.centre(), size}.contains(touch.location);
}

void TokensInfo::resetPosition(Vec3 place) {
    setPosition(place.xy());
    restingZOrder = static_cast<int>(place.z);
    // A token on offer stays raised; its new resting order takes effect when the offer stops.
    setLocalZOrder(canMove ? raisedZOrder : restingZOrder);
}

void TokensInfo::startTokenMoveAvailableAnimation() {
    removeChildByTag(ringTag);
    setLocalZOrder(raisedZOrder);
    setScale(1);
    canMove = true;

    Sprite* ring = addSprite(this, "tokenring_anim.png", {.at = centreOf(this), .tag = ringTag});
    ring->setColor(colors::black);
    ring->setOpacity(ringOpacity);
    // A token 44 wide and a ring picture 88 wide give 0.55. The pulse below starts from this
    // scale, so it must be set first.
    ring->setScale(1.1f * getContentSize().width / ring->getContentSize().width);
    ring->runAction(pulse(ring->getScale()));
}

void TokensInfo::stopTokenMoveAvailableAnimation() {
    setLocalZOrder(restingZOrder);
    canMove = false;
    removeChildByTag(ringTag);
}

} // namespace zimo
