/*
 * Plays the sounds and shows the short-lived ornaments of a game: footprints, confetti, trophies
 * and the message strip. Most of it only decorates, but a token reaching home in a local game also
 * ranks its seat and may end the game. Trophies are found again by a name made from the seat key,
 * and the strip is built once and then shown or hidden.
 */
#include "game/scene/GameScreen.h"

#include "game/GameHandler.h"
#include "game/scene/Confetti.h"
#include "game/seat/PlayerInfo.h"
#include "ui/Makers.h"
#include "ui/SoundHandler.h"

namespace zimo {

namespace {

constexpr int messageStripZOrder = 30;
constexpr float messageStripHeight = 90;
constexpr std::array trophyPictures{"1st.png", "2nd.png", "3rd.png"};

} // namespace

// Any kind other than `captureSound` plays the safe cell sound.
void GameScreen::SoundPlay(int kind) {
    SoundHandler::playSound(kind == captureSound ? "hit.mp3" : "safe_cell.mp3");
}

// Also puts the scale back to 1, so a size given to the node earlier is lost.
void GameScreen::changeZorder(Node* node, int z) {
    node->setLocalZOrder(z);
    node->setScale(1);
}

// The z of `place` is a draw order, as `getPositionForIndex` returns it. The footprint removes
// itself after its fade of 0.07 seconds.
void GameScreen::showTokenBaseMoveAnimation(Vec3 place) {
    Sprite* footprint = addSprite(
        this, "token_move_animation_base.png",
        {.size = Size{cellSize, cellSize} * 0.85f, .at = place.xy(), .z = static_cast<int>(place.z)});
    footprint->setOpacity(100);
    footprint->runAction(act::sequence({act::fadeOut(0.07f), act::removeSelf()}));
    SoundHandler::playSound("token_move.mp3");
}

void GameScreen::showTokenHomeReachAnimation(Vec2 place, std::string_view seatKey) {
    SoundHandler::playSound("zimo_token_home.mp3");
    throwConfetti(this, place);
    if (GameHandler::getInstance()->getIsMultiplayerGame())
        return;
    rankIfFinished(seatKey);
    // Read after `rankIfFinished`, so that a game over set there is acted on at once.
    if (isGameOver)
        onLocalGameComplete();
}

std::string GameScreen::trophyName(const PlayerInfo* panel) {
    return "trophy_" + panel->getPlayerId();
}

void GameScreen::showTrophy(PlayerInfo* panel) {
    if (!panel)
        return;
    panel->setPlayerActive(false);
    // The old trophy goes before the place is checked, so a seat in fourth place, which has no
    // picture, ends up with none.
    removeChildByName(trophyName(panel));
    const int place = panel->getCurrentRoundPosition();
    if (place < 1 || place > std::ssize(trophyPictures))
        return;

    const PlayerPosition corner = panel->getPlayerPos();
    // Moves the trophy inwards from the panel: to the left for the right-hand corners, to the
    // right for the others.
    const Vec2 offset{corner == TOP_RIGHT || corner == BOTTOM_RIGHT ? -90.0f : 90.0f, 10};
    Sprite* trophy =
        addSprite(this, trophyPictures[place - 1], {.at = panel->getPosition() + offset, .scale = 1.3f});
    trophy->setName(trophyName(panel));
    const bool onTop = corner == TOP_LEFT || corner == TOP_RIGHT;
    // Turned half round, it reads upright for players sitting at the top edge of a shared device.
    if (onTop && GameHandler::getInstance()->getGameMode() == LOCAL_MULTIPLAYER_MODE)
        trophy->setRotation(180);
}

void GameScreen::showMessageStrip(const std::string& textKey) {
    if (!messageStrip) {
        // A gradient runs from top to bottom, so the band is built upright and laid on its side.
        const float width = visibleRect().size.width;
        messageStrip = make<LayerGradient>(colors::black.withAlpha(40), colors::black);
        messageStrip->setIgnoreAnchorPointForPosition(false);
        messageStrip->setRotation(-90);
        // Width and height are swapped because of the turn: on a screen 720 wide the node is 90 by
        // 720 and shows as 720 by 90. The labels are turned by 90 to cancel it.
        place(this, messageStrip,
              {.size = {messageStripHeight, width}, .at = centreOf(this), .z = messageStripZOrder});

        const Vec2 centre = centreOf(messageStrip);
        messageLabel =
            addLabel(messageStrip, tr(textKey), {.at = centre, .outline = 3, .box = {0.95f * width, 0}});
        countdownLabel = addLabel(messageStrip, "", {.at = centre, .anchor = anchor::top, .outline = 3});
        messageLabel->setRotation(90);
        countdownLabel->setRotation(90);
    }
    messageLabel->setString(tr(textKey));
    messageStrip->setVisible(true);
}

void GameScreen::hideMessageStrip() {
    // Before the first `showMessageStrip` the labels are null as well.
    if (!messageStrip)
        return;
    messageLabel->setString("");
    // Undoes any shift of the anchor made while the strip was up, so the next message starts
    // centred.
    messageLabel->setAnchorPoint(anchor::centre);
    countdownLabel->setString("");
    messageStrip->setVisible(false);
}

} // namespace zimo
