/*
 * Takes a game scene through a private room: creating or joining it, waiting in a dialog, and
 * handing over to the match. onFriendsMode asks the match client for the room, and the answer
 * comes back through onRoomCreated, onRoomJoined or onRoomJoinedFailed. The creator starts the
 * match from the dialog, while a guest waits until onRoomUpdated sees the room started. The dialog
 * is a child of the scene's parent, so the scene has to dismiss it itself.
 */
#include "engine/scene/Director.h"
#include "game/scene/GameScreen.h"
#include "online/RealTimeMultiplayer.h"
#include "online/dialogs/StartChallangePopup.h"
#include "screens/HomeScreen.h"
#include "ui/SoundHandler.h"

namespace zimo {

namespace {

ValueMap roomMap(const std::string& roomId, int betRoomId) {
    return {{startKeys::roomId, roomId}, {startKeys::betRoomId, std::to_string(betRoomId)}};
}

// The dialog is the scene's sibling and can outlive it, so its callback is bound to the scene's
// lifetime.
StartChallangePopup* openRoomDialog(GameScreen* game) {
    auto* dialog = game->getParent()->addChild(make<StartChallangePopup>());
    dialog->onLeaveRequested = whileAlive(game->getLifetime(), [game] { game->onBackPressed(); });
    return dialog;
}

} // namespace

void GameScreen::onFriendsMode() {
    ZoomOutAnimation();
    online.stage = OnlineSession::Stage::InRoom;
    if (online.start.challengeAction == joinRoomAction)
        return matchClient->startJoinRoom();

    const int betRoomId = online.start.selectedBetRoomId;
    // A count other than 3 or 4 opens a room for two.
    switch (online.start.playerCount) {
    case 3: return matchClient->create3PMatch(betRoomId);
    case 4: return matchClient->create4PMatch(betRoomId);
    default: return matchClient->create2PMatch(betRoomId);
    }
}

void GameScreen::onRoomCreated(const std::string& roomId) {
    dismissProgressDialog();
    initiatePlayerInfoText();
    showCretaeRoomPopup(roomId);
}

void GameScreen::showCretaeRoomPopup(const std::string& roomId) {
    auto* dialog = openRoomDialog(this);
    dialog->showStartChallangePopup(roomMap(roomId, online.start.selectedBetRoomId));
    dialog->onStartGame = whileAlive(getLifetime(), [this] {
        showSyncingInProgress(syncingLoader);
        matchClient->readyChallangeMatch();
    });
}

void GameScreen::onRoomJoined(const std::string& roomId) {
    dismissProgressDialog();
    initiatePlayerInfoText();
    showJoinRoomPopUp(roomId);
}

void GameScreen::showJoinRoomPopUp(const std::string& roomId) {
    auto* dialog = openRoomDialog(this);
    dialog->showWaitToStartChallange(roomMap(roomId, online.start.selectedBetRoomId));
}

void GameScreen::onRoomUpdated(Room* room) {
    initiatePlayerInfoText();
    // The creator showed the loader already, when onStartGame ran. For a guest this update is the
    // signal to swap the dialog for the loader.
    if (room->getS() != ROOM_STARTED || RealTimeMultiplayer::isCurrentPlayerCreater(room))
        return;
    dismissRoomDialog();
    showSyncingInProgress(syncingLoader);
}

void GameScreen::dismissRoomDialog() {
    if (Node* parent = getParent())
        parent->removeChildByTag(StartChallangePopup::popUpTag);
}

void GameScreen::onRoomJoinedFailed() {
    dismissGameExitDialog();
    dismissRoomDialog();
    disposeRealTimeMultiplayer();
    // The menu has stayed beneath, hidden and silent. By itself it would show a frame too late.
    for (Node* layer : director().getRunningScene()->getChildren())
        if (dynamic_cast<HomeScreen*>(layer))
            layer->setVisible(true);
    // Comes after the dialogs are dismissed, because dismissRoomDialog finds the room dialog
    // through getParent(), which has nothing to give once the scene is detached.
    removeFromParent();
    SoundHandler::playSound(menuMusic);
}

} // namespace zimo
