/*
 * Builds the panel of a seat and runs its dice display and turn timer. The scene must be set and
 * resetPosition called before the dice can be used: it calls initComponents, which creates the
 * dice and ties its tap to startRollingDice and its end to onDiceAnimationCompleted.
 * ShowProgressBar starts the ring, the warning sounds and, among local players, the time-out;
 * PauseProgressBar cancels them together. A time-out ends the move through
 * onTokenAnimationFinished.
 */
#include "game/seat/PlayerInfo.h"

#include "engine/scene/ProgressTimer.h"
#include "game/GameHandler.h"
#include "game/board/TokensInfo.h"
#include "game/scene/GameScreen.h"
#include "game/seat/Dice.h"
#include "ui/CustomImageDownloader.h"
#include "ui/Makers.h"
#include "ui/SoundHandler.h"
#include "ui/StringUtil.h"

#include <algorithm>

namespace zimo {

namespace {

constexpr std::size_t longestWholeName = 12;
constexpr std::size_t cutNameBytes = 10;
/// The part of the panel's height that the avatar leaves to the name.
constexpr float nameRoom = 32;
constexpr std::string_view warningKey = "warning", timeOutKey = "timeOut";

Color diceTint(PlayerColor color) {
    switch (color) {
    case RED: return {0xFC, 0x2F, 0x1F};
    case GREEN: return {0x07, 0x9B, 0x23};
    case YELLOW: return {0xFF, 0xDC, 0x36};
    case BLUE: return {0x00, 0x6C, 0xBF};
    }
    return colors::transparent;
}

std::string shortened(const std::string& name) {
    // Lengths are in bytes: a name of 12 stays whole, while one of 13 is cut with a limit of 10
    // before the dots are added.
    return name.size() > longestWholeName ? StringUtil::cut(name, cutNameBytes) + "..." : name;
}

GameMode gameMode() {
    return GameHandler::getInstance()->getGameMode();
}

} // namespace

bool PlayerInfo::init() {
    setContentSize(defaultSize);
    setAnchorPoint(anchor::centre);
    return true;
}

// Copies who sits at the seat but not its turn, place or scene. setPlayerId brings the token keys
// along.
void PlayerInfo::clone(const PlayerInfo* other) {
    playerType = other->playerType;
    playerColor = other->playerColor;
    playerPos = other->playerPos;
    setPlayerId(other->playerId);
    setDetails({other->playerName, other->avatar, other->country});
}

void PlayerInfo::setPlayerId(std::string key) {
    playerId = std::move(key);
    // A key that names no seat leaves the old token keys in place.
    if (const Seat* seat = findSeat(playerId))
        std::ranges::copy(seat->tokenKeys, tokenKeys.begin());
}

void PlayerInfo::setDetails(const std::vector<std::string>& details) {
    if (details.size() < 3)
        return;
    playerName = details[0];
    avatar = details[1];
    country = details[2];
}

void PlayerInfo::resetPosition(Vec2 boardPosition, Size area, bool turnTopPanels, Vec2 offset,
                               Size panelSize) {
    setContentSize(panelSize);
    initComponents();

    const bool onTop = playerPos == TOP_LEFT || playerPos == TOP_RIGHT;
    const bool onLeft = playerPos == BOTTOM_LEFT || playerPos == TOP_LEFT;
    // For an area of 600 by 600, a panel of 125 by 125 and no offset, the panel's centre lies
    // 237.5 across and 362.5 up or down: flush with the area's side and just outside its top or
    // bottom edge. A positive offset moves it inwards across and outwards vertically.
    const float across = (area.width - panelSize.width) / 2 - offset.x;
    const float up = (area.height + panelSize.height) / 2 + offset.y;
    setPosition(boardPosition + Vec2{onLeft ? -across : across, onTop ? up : -up});

    if (!onLeft) {
        // Mirrors the dice to the panel's other side: at width 125 its x goes from 174.4 to -49.4.
        dice->setPosition(panelSize.width - dice->getPosition().x, dice->getPosition().y);
        dice->flipArrow(true);
    }
    if (onTop && turnTopPanels) {
        avatarPicture->setRotation(180);
        nameLabel->setRotation(180);
    }
}

void PlayerInfo::initComponents() {
    const auto [width, height] = getContentSize();
    nameLabel =
        addLabel(this, shortened(playerName), {.size = 20, .at = {width / 2, 13}, .maxWidth = width - 12});

    // A height of 125 gives a diameter of 93, so the picture spans 29 to 122 and clears the name
    // at 13.
    const float diameter = height - nameRoom;
    avatarPicture = CustomImageDownloader::createAvatar(avatar);
    place(this, avatarPicture,
          {.at = {width / 2, height - 3 - diameter / 2},
           .scale = diameter / avatarPicture->getContentSize().width});
    // Against the computer timerRing stays null, which is why the timer methods check it.
    if (gameMode() != COMPUTER_MODE)
        createProgressBar(avatarPicture);

    dice = addChild(make<Dice>());
    dice->setPosition(width + 0.52f * dice->getContentSize().width, 0.6f * height);
    dice->setColor(diceTint(playerColor));
    dice->onDiceTapped = [this] { startRollingDice(); };
    dice->onDiceAnimationFinished = [this] { onDiceAnimationCompleted(); };

    showSearchingAnimation(showSearchAnimation);
    setPlayerActive(false);
}

void PlayerInfo::createProgressBar(Node* picture) {
    if (!picture)
        return;
    timerRing = make<ProgressTimer>("timer.png", ProgressTimer::Type::Radial);
    if (!timerRing)
        return;
    place(picture, timerRing, {.at = centreOf(picture), .scale = 0.6f});
    timerRing->setColor(colors::black);
    timerRing->setOpacity(180);
    timerRing->setReverseDirection(true);
    timerRing->setVisible(false);
}

void PlayerInfo::showDice(bool shown) {
    dice->setVisible(shown);
    stopDiceAnimation();
}

void PlayerInfo::stopDiceAnimation() {
    // The face comes from the scene, not from this seat's currentDice.
    dice->resetDice(scene->getCurrentDice());
}

void PlayerInfo::showDiceForOpponent() {
    dice->hideTurnIndicator();
    dice->setVisible(true);
}

void PlayerInfo::hidePlayerAndTokens() {
    setVisible(false);
    // The tokens are children of the scene, so hiding the panel does not hide them.
    for (TokensInfo* token : getAllCurrentPlayerTokenAt())
        token->setVisible(false);
}

void PlayerInfo::ShowProgressBar(float seconds) {
    StopProgressBar();
    if (timerRing) {
        timerRing->setVisible(true);
        timerRing->setPercentage(100);
        timerRing->runAction(act::progress(seconds, 100, 0));
        // With 15 seconds the sounds come at 11.25, 12.5 and 13.75, and the last delay ends at 15.
        const Action warning =
            act::sequence({act::call([this] { playLastSecSound(); }), act::delay(seconds / 12)});
        schedule(warningKey, act::sequence({act::delay(0.75f * seconds), act::repeat(warning, 3)}));
    }
    if (gameMode() == LOCAL_MULTIPLAYER_MODE)
        scheduleOnce(timeOutKey, seconds, [this] { updateForProgress(); });
}

// The ring freezes where it is, but the countdown cannot be taken up again: ShowProgressBar starts
// over from 100.
void PlayerInfo::PauseProgressBar() {
    unschedule(warningKey);
    unschedule(timeOutKey);
    if (timerRing)
        timerRing->stopAllActions();
}

void PlayerInfo::StopProgressBar() {
    PauseProgressBar();
    if (timerRing) {
        timerRing->setVisible(false);
        timerRing->setPercentage(0);
    }
}

void PlayerInfo::playLastSecSound() {
    SoundHandler::playSound("last_sec.mp3");
}

void PlayerInfo::updateForProgress() {
    // Set before the move is ended, so that the steps that follow can tell a time-out from a
    // played move.
    turn.timedOut = true;
    dice->hideTurnIndicator();
    onTokenAnimationFinished();
}

} // namespace zimo
