#include "game/seat/PlayerInfo.h"

#include "engine/scene/ClippingNode.h"
#include "game/scene/GameScreen.h"
#include "online/RealTimeMultiplayer.h"
#include "records/Player.h"
#include "ui/Makers.h"
#include "ui/Toast.h"
#include "ui/UserUtility.h"

namespace zimo {

namespace {

constexpr int reelLength = 10;
/// A seat status that is shown as `SEAT_LEFT` is.
constexpr int seatDropped = 2;
constexpr int botButtonZOrder = 18;

/// Avatars that run through a round window.
Node* makeReel() {
    auto* window = make<Sprite>("avatar_men.png");
    if (!window)
        return make<Node>();
    auto* reel = make<ClippingNode>(window, 0.3f);
    const Size size = window->getContentSize();
    const Vec2 run{0, (reelLength - 1) * size.height};
    for (int index = 0; index < reelLength; ++index)
        addSprite(reel, UserUtility::getAvtar(std::to_string(index + 1)),
                  {.size = size, .at = {0, -index * size.height}})
            ->runAction(act::forever(act::sequence({act::moveBy(0.1f, run), act::moveBy(0, -run)})));
    return reel;
}

} // namespace

void PlayerInfo::showSearchingAnimation(bool shown) {
    if (!shown && searchStrip)
        std::exchange(searchStrip, nullptr)->removeFromParent();
    if (shown && !searchStrip) {
        searchStrip = avatarPicture->addChild(makeReel());
        searchStrip->setPosition(centreOf(avatarPicture));
    }
}

void PlayerInfo::showEmojisIcon() {
    nameLabel->setVisible(false);
    Sprite* strip =
        addSprite(this, "emojis_bg.png",
                  {.at = {0.2f * getContentSize().width, 1}, .anchor = anchor::left, .scale = 0.8f});
    strip->setOpacity(0);
    addButton(strip, "", {.size = strip->getContentSize().scaled(1, 1.5f), .at = centreOf(strip)},
              [this] { callemojiCallout(); });
    addSprite(strip, "emojis.png", {.at = at(strip, 0.2f, 0.5f), .scale = 0.8f});
    addButton(strip, "chat.png", {.at = at(strip, 0.9f, 0.5f) + Vec2{10, 0}, .scale = 0.8f},
              [this] { callchatCallout(); });
}

void PlayerInfo::callemojiCallout() {
    scene->EmojisCallout(playerId);
}

void PlayerInfo::callchatCallout() {
    scene->ChatCallout(playerId);
}

void PlayerInfo::addLeftOverlay() {
    const Vec2 centre = centreOf(avatarPicture);
    leftOverlay = addSprite(avatarPicture, "timer.png", {.at = centre, .scale = 0.6f});
    leftOverlay->setColor(colors::black);
    leftOverlay->setOpacity(150);
    addLabel(avatarPicture, trUpper("left"),
             {.size = 45, .at = centre, .maxWidth = 0.9f * avatarPicture->getContentSize().width});
}

void PlayerInfo::showPlayerStatus(const Player* entry) {
    if (!entry)
        return;
    if (!leftOverlay && (entry->getS() == SEAT_LEFT || entry->getS() == seatDropped))
        addLeftOverlay();

    const bool isOwnSeat = playerId == ownSeatKey();
    if (isOwnSeat && entry->getB() == playedByComputer && entry->getS() == SEAT_ACTIVE)
        enableBotButton();
    else if (isOwnSeat)
        scene->removeChildByTag(botButtonTag);

    if (entry->getB() == playedByPerson)
        playerType = HUMAN_PLAYER;
    if (entry->getB() != playedByComputer)
        return;
    const bool takesOver =
        entry->getZ().empty() ? isOwnSeat && playerType != COMPUTER_PLAYER : isIAmCurrentP_HaveAProxy();
    if (takesOver)
        scene->enableBotForPlayer(playerId);
}

void PlayerInfo::enableBotButton() {
    if (!scene || scene->getChildByTag(botButtonTag))
        return;
    // The button belongs to the scene and outlives this panel when the seats are rebuilt.
    const auto onTap = [screen = scene, seatKey = playerId] {
        if (PlayerInfo* panel = screen->getPlayerWithId(seatKey))
            panel->disableBotButton();
    };
    addButton(scene, "msg_flash.png",
              {.at = getPosition() + getContentSize().at(0.6f, -0.55f),
               .anchor = anchor::left,
               .scale = 0.7f,
               .z = botButtonZOrder,
               .tag = botButtonTag},
              {.text = tr("botenabled"), .size = 20, .color = colors::black}, onTap);
}

void PlayerInfo::disableBotButton() {
    if (!scene->isCurrentPlayerTurn(ownSeatKey()))
        return takeSeatBack();
    Toast::showToast("Bot will be disabled at the end of the turn");
    scene->disableBotAfterTurn();
}

void PlayerInfo::takeSeatBack() {
    scene->disableBotForPlayer(ownSeatKey());
    scene->removeChildByTag(botButtonTag);
    scene->getMatchClient()->disableBotForPlayerDBcall();
}

} // namespace zimo
