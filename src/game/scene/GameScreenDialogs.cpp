/*
 * Handles touches, the back key and the dialogs that they open. In a local game, holding a seat
 * panel for a second leads to the removal dialog, or to the exit dialog when too few seats remain.
 * The back key and the exit button share one path to the exit dialog, whose answer ends in
 * `goBack`. Dialogs are children of the screen's parent, so callbacks that use the screen are tied
 * to its lifetime.
 */
#include "game/scene/GameScreen.h"

#include "game/GameHandler.h"
#include "game/seat/PlayerInfo.h"
#include "screens/HomeScreen.h"
#include "ui/GenericPopUp.h"
#include "ui/SoundHandler.h"
#include "ui/Storage.h"

namespace zimo {

namespace {

constexpr std::string_view longPressKey = "longPress";
constexpr float longPressSeconds = 1;
constexpr std::size_t fewestSeatsForRemoval = 3;

} // namespace

bool GameScreen::onTouchBegan(const Touch& touch) {
    if (GameHandler::getInstance()->getIsMultiplayerGame())
        return true;
    for (const PlayerInfo* panel : seats)
        if (panel->getBoundingBox().contains(touch.location)) {
            // Remembered here because the removal happens only after the dialog is confirmed, long
            // after the touch.
            selectedSeatKey = panel->getPlayerId();
            scheduleOnce(longPressKey, longPressSeconds, [this] { updateForPlayerBtn(); });
            break;
        }
    return true;
}

// Letting go after 0.4 seconds, say, cancels the timer and nothing opens.
void GameScreen::onTouchEnded(const Touch&) {
    unschedule(longPressKey);
}

void GameScreen::updateForPlayerBtn() {
    if (GameHandler::getInstance()->getGameMode() == COMPUTER_MODE)
        return;
    // With two seats, removing one would leave a single player, so leaving the game is offered
    // instead.
    if (seats.size() < fewestSeatsForRemoval)
        return openExitDialog();
    GenericPopUp* popup = openPopUp("remove", "removePlayer", "yes");
    popup->onFirstButtonClicked = whileAlive(getLifetime(), [this, popup] {
        popup->destroyInstance();
        removeSelectedSeat();
    });
}

void GameScreen::onKeyReleased(KeyCode key, Event& event) {
    event.stopPropagation();
    if (key == KeyCode::Back)
        onBackPressed();
}

void GameScreen::onBackPressed() {
    showGameExitDialog();
}

// The long press calls `openExitDialog` directly and so neither plays the sound nor marks the
// tutorial as learned.
void GameScreen::showGameExitDialog() {
    SoundHandler::playSound("popup.mp3");
    Storage::setUserLearnedTutorial(true);
    openExitDialog();
}

void GameScreen::openExitDialog() {
    // Closes an earlier exit dialog first, so pressing back twice still leaves one.
    dismissGameExitDialog();
    exitDialog = openPopUp("exit", "do_you_want_to_exit", "yes", "no");
    exitDialog->onFirstButtonClicked = whileAlive(getLifetime(), [this] { goBack(true); });
    exitDialog->onSecondButtonClicked = whileAlive(getLifetime(), [this] { dismissGameExitDialog(); });
}

void GameScreen::dismissGameExitDialog() {
    // The member is cleared before the dialog is destroyed, so a call back into this method finds
    // nothing to close.
    if (exitDialog)
        std::exchange(exitDialog, nullptr)->destroyInstance();
}

// `confirmed` matters online only: if true, `leaveOnlineGame` takes over and the home screen isn't
// opened here; if false, the match client is disposed of first.
void GameScreen::goBack(bool confirmed) {
    if (GameHandler::getInstance()->getIsMultiplayerGame()) {
        if (confirmed) {
            dismissGameExitDialog();
            return leaveOnlineGame();
        }
        disposeRealTimeMultiplayer();
    }
    HomeScreen::open();
}

void GameScreen::showNetworkDialog() {
    openPopUp("noNetWork", "no_network", "ok");
}

void GameScreen::WelcomePopup() {
    GenericPopUp* popup = openPopUp("welcome", "tutorialDesc", "start");
    popup->onFirstButtonClicked = [popup] { popup->destroyInstance(); };
}

// The screen must already have a parent. An empty second key gives an empty second label.
GenericPopUp* GameScreen::openPopUp(const std::string& titleKey, const std::string& messageKey,
                                    const std::string& firstKey, const std::string& secondKey) {
    auto* popup = getParent()->addChild(make<GenericPopUp>());
    popup->showGenericPopUp(tr(titleKey), tr(messageKey), trUpper(firstKey),
                            secondKey.empty() ? "" : trUpper(secondKey));
    return popup;
}

} // namespace zimo
