/*
 * Takes the player from the menu into a game. Local modes go to the token setup, while online ones
 * first pass checks of the mode switch, the connection and the sign-in. After that come the
 * dialogs for player count or room, whose answers are packed into a `ValueMap`, and
 * `startOnlineGame` puts the game on the running scene. An invitation link joins at the last step
 * with its room id. The callback slots carry the player's choice across the sign-in.
 */
#include "screens/HomeScreen.h"

#include "app/AdsHandler.h"
#include "app/Constants.h"
#include "backend/FireBaseAuth.h"
#include "game/GameHandler.h"
#include "game/scene/GameScreen.h"
#include "game/setup/TokenSelectionScreen.h"
#include "online/dialogs/ChallangePopUp.h"
#include "online/dialogs/SelectPlayer.h"
#include "ui/CommonGameUtils.h"
#include "ui/GenericPopUp.h"
#include "ui/StringUtil.h"
#include "ui/Toast.h"
#include "ui/Utility.h"

namespace zimo {
namespace {

constexpr int noticeZ = 17;
constexpr int noticeTextSize = 30;
constexpr auto invitationName = "invitation";

/// The room id of a query such as "roomId=1234&betRoomId=1"; empty unless it is one to eight digits.
std::string invitedRoomId(std::string_view query) {
    // "roomId=1234&betRoomId=1" is cut at the first "&" and split at "=", which leaves "1234" as
    // the second field. Without an "&" the whole query is split.
    const std::vector<std::string> fields = StringUtil::splitString(query.substr(0, query.find('&')), "=");
    return fields.size() >= 2 && CommonGameUtils::isRoomId(fields[1]) ? fields[1] : "";
}

bool isUnderAGame(const Node* menu) {
    // The game is looked for among the menu's siblings, since both are layers of the same scene. A
    // menu without a parent is under no game.
    return menu->getParent() && menu->getParent()->getChildByTag<GameScreen>(GameScreen::nodeTag);
}

} // namespace

void HomeScreen::initFirebaseCallback() {
    profileCallback.set([this] { addUserInfo(); }, {});
    // A sign-in that the splash screen gave up on may still succeed.
    FireBaseAuth::getInstance()->addFirebaseCallback(&profileCallback);
    // Both slots run the same steps and differ only in `privateRoom`, so that after the sign-in
    // the player comes to the dialog that was asked for.
    for (auto [slot, privateRoom] :
         {std::pair{&quickMatchSignInCallback, false}, {&privateRoomSignInCallback, true}})
        slot->set(
            [this, privateRoom = privateRoom] {
                removeProgressLoader();
                addUserInfo();
                showPlayerCountSelectorDialog(privateRoom);
            },
            removeProgressLoader);
}

void HomeScreen::onItemSelected(int mode) {
    switch (mode) {
    case COMPUTER_MODE: return onComputerOptionClicked();
    case LOCAL_MULTIPLAYER_MODE: return onLocalMultiPlayerOptionClicked();
    case MULTIPLAYER_MODE: return onMultiPlayerOptionClicked();
    case PRIVATE_ROOM_MODE: return onPrivateRoomOptionClicked();
    }
}

void HomeScreen::showLocalSetUp(GameMode mode) {
    AdsHandler::showInterstial();
    auto* setUp = make<TokenSelectionScreen>();
    // The mode is set before the layer enters the scene, and the menu removes itself last.
    setUp->setGameMode(mode);
    Utility::addLayerOnRunningScene(setUp);
    destroyInstance();
}

void HomeScreen::onOnlineOptionClicked(bool privateRoom) {
    if (!CommonGameUtils::isMultiPlayerModeActive()) {
        Toast::showToast(tr("disabledMultiplayerModeMsg"));
    } else if (Utility::getIsInternetConnectionOn()) {
        callMultiPlayerMode(privateRoom);
    } else {
        auto* notice = addChild(make<GenericPopUp>(), noticeZ);
        notice->showGenericPopUp(tr("noInternetTitle"), tr("noInternetMultiplayerMessage_new"), tr("ok"), {},
                                 noticeTextSize);
        notice->onFirstButtonClicked = [notice] { notice->destroyInstance(); };
    }
}

void HomeScreen::callMultiPlayerMode(bool privateRoom) {
    if (FireBaseAuth::getInstance()->hasSavedUser())
        showPlayerCountSelectorDialog(privateRoom);
    else
        logInOnUserAction(privateRoom ? &privateRoomSignInCallback : &quickMatchSignInCallback);
}

void HomeScreen::logInOnUserAction(CallbackSlot* outcome) {
    // Once the player has been told that there is no answer, a late one only updates the panel.
    showProgressLoader(tr("connecting"), false, whileAlive(getLifetime(), [this] {
                           FireBaseAuth::getInstance()->addFirebaseCallback(&profileCallback);
                       }));
    // The loader is up before the sign-in starts, so that an outcome delivered at once still finds
    // it to remove.
    FireBaseAuth::getInstance()->signIn(outcome);
}

void HomeScreen::showPlayerCountSelectorDialog(bool privateRoom) {
    if (!privateRoom)
        return showSelectPlayer(MULTIPLAYER_MODE);
    auto* dialog = addChild(make<ChallangePopUp>());
    dialog->showChallangePopUp();
    dialog->onCreateRoom = [this] { showSelectPlayer(PRIVATE_ROOM_MODE); };
    dialog->onJoinRoom = [this](const std::string& roomId) { showJoinRoomScreen(roomId); };
}

void HomeScreen::showSelectPlayer(GameMode mode) {
    auto* dialog = addChild(make<SelectPlayer>());
    dialog->PlayerCountSelectorDialog(mode, [this, dialog, mode](int playerCount, int betRoomId) {
        // The selector closes first, because with a private room the menu stays beneath the game
        // and would show the dialog again later.
        dialog->onBackPressed();
        showMultiPlayerScreen(playerCount, mode == PRIVATE_ROOM_MODE, betRoomId);
    });
}

void HomeScreen::showMultiPlayerScreen(int playerCount, bool privateRoom, int betRoomId) {
    // Three and four players share `lobby4`; two use `lobby2`. The player count is stored as text,
    // the bet room as a number.
    ValueMap start{{startKeys::lobbyName, playerCount > 2 ? lobby4 : lobby2},
                   {startKeys::playerCount, std::to_string(playerCount)},
                   {startKeys::betRoomId, betRoomId},
                   {startKeys::challengeMode, privateRoom}};
    if (privateRoom)
        start[startKeys::challengeAction] = createRoomAction;
    startOnlineGame(privateRoom ? PRIVATE_ROOM_MODE : MULTIPLAYER_MODE, start);
}

void HomeScreen::showJoinRoomScreen(const std::string& roomId) {
    // These start values name no lobby and no player count, unlike those for a room that the
    // player creates.
    startOnlineGame(PRIVATE_ROOM_MODE, {{startKeys::roomId, roomId},
                                        {startKeys::challengeMode, true},
                                        {startKeys::challengeAction, joinRoomAction}});
}

void HomeScreen::startOnlineGame(GameMode mode, const ValueMap& start) {
    // A game already on the scene blocks a second one, whichever dialog or invitation asks for it.
    if (isUnderAGame(this))
        return;
    GameHandler::getInstance()->setGameMode(mode);
    auto* game = make<GameScreen>();
    if (!game)
        return;
    Utility::addLayerOnRunningScene(game);
    game->initMultiplayerGame(start);
    if (mode == MULTIPLAYER_MODE)
        return destroyInstance();

    // A room that cannot be entered removes its game, so the menu waits beneath it. Hidden, the menu and
    // its dialogs take no input and cost no drawing.
    const auto hideWhileCovered = [this] { setVisible(!isUnderAGame(this)); };
    // Called once directly, so the menu hides without waiting for the schedule. After that the
    // tween repeats the check, and the menu shows again when the game is gone.
    hideWhileCovered();
    schedule("covered", act::forever(act::tween(1, [hideWhileCovered](float) { hideWhileCovered(); })));
}

void HomeScreen::roomIdReceivedFromDynamicLink(const std::string& query) {
    const std::string roomId = invitedRoomId(query);
    if (roomId.empty() || isUnderAGame(this))
        return;

    // A newer link replaces an invitation that is still open.
    removeChildByName(invitationName);
    auto* invitation = addChild(make<GenericPopUp>(), noticeZ);
    invitation->setName(invitationName);
    invitation->showGenericPopUp("", "You got an invitation for match with room id   " + roomId, "Accept", {},
                                 noticeTextSize);
    invitation->setCancelable(false);
    invitation->onFirstButtonClicked = [this, invitation, roomId] {
        invitation->destroyInstance();
        showJoinRoomScreen(roomId);
    };
}

} // namespace zimo
