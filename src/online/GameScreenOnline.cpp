/*
 * Takes an online game from its start request to its end. initMultiplayerGame fills the session,
 * connects the match client's callbacks to this scene, and then resumes a saved match, enters a
 * friends' room or asks for a colour before the search. The callbacks drive the rest: panels while
 * people gather, the game screen once the match starts, loaders while the server is awaited. The
 * ways out in forceBack and the game over screen pass through disposeRealTimeMultiplayer, which
 * must run before the scene is left.
 */
#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "game/GameHandler.h"
#include "game/GameStatics.h"
#include "game/scene/GameScreen.h"
#include "game/seat/PlayerInfo.h"
#include "online/MatchBook.h"
#include "online/RealTimeMultiplayer.h"
#include "records/User.h"
#include "screens/HomeScreen.h"
#include "ui/CommonGameUtils.h"
#include "ui/LanguageManager.h"
#include "ui/Random.h"
#include "ui/Storage.h"
#include "ui/StringUtil.h"
#include "ui/Toast.h"

namespace zimo {

namespace {

constexpr std::string_view colourSeparator = "###";

// Null when no room has this id, so a start may have no selected room.
BetRoom* getSelectedBetRoomByRoomId(int id) {
    for (BetRoom* betRoom : CommonGameUtils::getBetRooms(false))
        if (betRoom->getId() == id)
            return betRoom;
    return nullptr;
}

OnlineStart readGameStart(const Value& map) {
    OnlineStart start;
    // Only this lobby sets the count here: "3" gives three players and any other value four. Every
    // other lobby keeps the default of OnlineStart.
    if (map[startKeys::lobbyName].asString() == lobby4)
        start.playerCount = map[startKeys::playerCount].asString() == "3" ? 3 : 4;
    if (!map[startKeys::betRoomId].isNull())
        start.selectedBetRoomId = map[startKeys::betRoomId].asInt();
    start.isChallengeMode = map[startKeys::challengeMode].asBool();
    start.challengeAction = map[startKeys::challengeAction].asInt();
    start.matchId = map[startKeys::matchId].asString();

    // A challenge brings its bet room along as JSON, while other games look theirs up by id. A
    // challenge without that text is left with no room.
    if (!start.isChallengeMode) {
        start.selectedBetRoom = getSelectedBetRoomByRoomId(start.selectedBetRoomId);
    } else if (const std::string json = map[startKeys::betRoom].asString(); !json.empty()) {
        start.selectedBetRoom = makeOwned<BetRoom>();
        start.selectedBetRoom->fromJson(json);
    }
    return start;
}

void saveColour(PlayerColor colour, const std::string& matchKey) {
    // Colour 2 in match "m1" is stored as "2###m1", the form that colourFor looks for.
    Storage::setSavedMultiPlayerColor(std::to_string(colour).append(colourSeparator).append(matchKey));
}

/// The colour that the user had in that match, or else a random one.
PlayerColor colourFor(const std::string& matchKey) {
    const std::string saved = Storage::getSavedMultiPlayerColor();
    // The separator is part of the ending compared, so a saved "2###xm1" does not pass for match
    // "m1". The number is then read from the front of the whole text.
    const bool known = !matchKey.empty() && saved.ends_with(std::string(colourSeparator) + matchKey);
    return GameStatics::getColorFromOrdinal(known ? StringUtil::toInt(saved) : Random::nextInt(maxSeats));
}

} // namespace

void GameScreen::initMultiplayerGame(const ValueMap& gameStart) {
    const Value map = gameStart;
    // A fresh session drops everything left from a game before, so it must come ahead of the steps
    // that fill it.
    online = {.start = readGameStart(map)};
    GameHandler::getInstance()->setIsMultiplayerGame(true);
    // The client is given the address of the session's holder below, so the record has to be
    // filled first and must stay in online while the client uses it.
    initRealTimeMultiplayerListner();
    matchClient->initMultiPlayerDbReference();
    matchClient->setRealTimeMultiPlayerListener(&online.listenerRecord);
    userColour = colourFor(online.start.matchId);

    // A match id means returning to a match, and this is tested first, so it also holds for a
    // challenge. Only a game that is neither a return nor a challenge asks for the colour.
    if (!online.start.matchId.empty()) {
        showSyncingInProgress(syncingLoader);
        connectToSavedPsNode();
    } else if (online.start.isChallengeMode) {
        matchClient->setRoomId(map[startKeys::roomId].asString());
        onFriendsMode();
    } else {
        showSyncingInProgress(connectingLoader);
        showColorSelectorDialog();
    }
}

void GameScreen::initRealTimeMultiplayerListner() {
    // Binds a bare pointer to this scene, so the callbacks are good only as long as the scene
    // lives.
    const auto call = [this](auto operation) { return std::bind_front(operation, this); };
    online.listenerRecord = makeOwned<RealTimeMultiPlayerListener>();
    RealTimeMultiPlayerListener& record = *online.listenerRecord;

    record.searchStartedCallback = call(&GameScreen::searchStarted);
    record.searchFailedCallback = call(&GameScreen::searchFailed);
    record.requestForBotFromServerCallback = call(&GameScreen::requestForBotFromServer);
    record.onMatchingNodeChangedCallback = call(&GameScreen::onMatchingNodeChanged);
    record.onSearchStateChangedCallback = call(&GameScreen::onSearchStateChanged);

    record.onRoomCreatedCallback = call(&GameScreen::onRoomCreated);
    record.onRoomJoinedCallback = call(&GameScreen::onRoomJoined);
    record.onRoomUpdatedCallback = call(&GameScreen::onRoomUpdated);
    record.onRoomJoinedFailedCallback = call(&GameScreen::onRoomJoinedFailed);

    record.onMatchStateChangedCallback = call(&GameScreen::onMatchStateChanged);
    record.onMovedCallback = call(&GameScreen::onMoved);
    record.onDiceRollCallback = call(&GameScreen::onDiceRoll);
    record.onPlayersChangedCallback = call(&GameScreen::onPlayersChanged);
    record.onWinnersChangedCallback = call(&GameScreen::onWinnersChanged);
    record.setTurnTimerCallback = call(&GameScreen::setTurnTimer);
    record.stopTurnTimerCallback = call(&GameScreen::stopTurnTimer);
    record.enableBotForPlayerCallback = call(&GameScreen::enableBotForPlayer);
    record.disableBotForPlayerCallback = call(&GameScreen::disableBotForPlayer);
    record.onChatReceivedCallback = call(&GameScreen::onChatReceived);
    record.showProgressBarCallback = call(&GameScreen::showProgressBar);

    record.gameOverCallback = call(&GameScreen::gameOver);
    record.onLeaveGameCallback = call(&GameScreen::onLeaveGame);
    record.onExitCallback = [this](bool left) { onExit(left); };
}

void GameScreen::connectToSavedPsNode() {
    const auto saved = makeOwned<PlayerStatus>();
    saved->fromJson(Storage::getPSNode());
    // A saved text without an id leaves no match to return to.
    if (saved->getId().empty())
        return onLeaveGame();
    matchClient->onPsReceived(saved);
    resetBoardMap();
    ZoomOutAnimation();
}

// Builds the panels anew, starting with the user's own seat and going round in the order of play.
// It runs again whenever the people change before the first move.
void GameScreen::initiatePlayerInfoText() {
    // Once play has begun the people stay the same, and their panels hold the state of the turn.
    if (!online.awaitingFirstMove)
        return;
    // The list is emptied before the panels go, so that seats does not hold a panel being removed.
    for (const auto& panel : std::exchange(seats, {}))
        panel->removeFromParent();

    const PlayerStatus* status = matchClient->getPlayerStatus();
    const int count = matchClient->getPlayerCount();
    std::string seatKey = status ? status->getW() : seatTable[0].key;
    const int ownCorner = GameStatics::getPlayerPosition(seatKey, count);
    for (int index = 0; index < count; ++index, seatKey = GameStatics::getNextPlayerId(seatKey, count)) {
        const int corner = GameStatics::getPlayerPosition(seatKey, count);
        // Turns the table so that the user's own seat gets position 0. With four corners, own
        // corner 3 and another seat at corner 1 give (1 - 3 + 4) % 4 = 2; adding maxSeats keeps
        // the remainder from going negative.
        const auto position = static_cast<PlayerPosition>((corner - ownCorner + maxSeats) % maxSeats);
        PlayerInfo* panel = seats.emplace_back(make<PlayerInfo>());
        panel->setPlayerPos(position);
        panel->setPlayerColor(GameStatics::getPlayerColor(userColour, BOTTOM_LEFT, position));
        // Before there is a status, only the first panel can show someone, the stored user; the
        // others show whether a search is on.
        if (status) {
            panel->setPlayerId(seatKey);
            panel->setDetails(GameStatics::getNameAndAvtarById(status, seatKey));
        } else if (index > 0) {
            panel->setShowSearchAnimation(online.stage == OnlineSession::Stage::Searching);
        } else if (const User* user = Storage::getUser()) {
            panel->setDetails({user->getN(), user->getA(), user->getC()});
        }
    }
    addPlayers();
}

// The states before the start mean different things by mode: a challenge redraws its panels as
// friends come and go, while a search just closes its dialogs.
void GameScreen::onMatchStateChanged(int state) {
    if (state == MATCH_STARTED) {
        stopTimerMatchTimer();
        showMessageStrip("preparingBoard");
        // Saved under the match key, so that a return to this match finds the same colour.
        saveColour(userColour, matchClient->getMatchKey());
        showGameScreen();
    } else if (state == MATCH_CANCELLED) {
        Toast::showToast("Match failed. Please try again after some time.", true);
        forceBack();
    } else if (state == MATCH_OVER) {
        showSyncingInProgress(connectingLoader);
    } else if ((state == 0 || state == 1) && online.start.isChallengeMode) {
        initiatePlayerInfoText();
    } else if (state == 0 || state == 1) {
        dismissProgressDialog();
        dismissRetryDialog();
    }
}

void GameScreen::showGameScreen() {
    dismissProgressDialog();
    dismissRetryDialog();
    // An exit asked before the match was about the search: a yes now would forfeit the fee unasked.
    if (online.isBeforePlay())
        dismissGameExitDialog();
    // Set only after isBeforePlay has been asked, since that check is about the stage being left.
    online.stage = OnlineSession::Stage::Playing;
    initiatePlayerInfoText();
}

// Both kinds share one way out: if the loader runs out, onServerSilent decides what to do.
void GameScreen::showSyncingInProgress(int kind) {
    showProgressLoader(tr(kind == syncingLoader ? "sync_game_msg" : "connecting"), false,
                       whileAlive(getLifetime(), [this] { onServerSilent(); }));
}

void GameScreen::onServerSilent() {
    // A match goes on when the server is back, and can be left meanwhile.
    if (!matchClient->getMatchKey().empty())
        return;
    // With no match yet, silence counts as a failure of whatever was under way: joining the room
    // or searching.
    if (online.start.isChallengeMode)
        onRoomJoinedFailed();
    else
        searchFailed();
}

void GameScreen::showProgressBar(bool shown) {
    if (shown) {
        // Before the first move there is no board to bring up to date, so closing the loader then
        // does nothing more.
        online.catchingUp = !online.awaitingFirstMove;
        showSyncingInProgress(syncingLoader);
    } else {
        dismissProgressDialog();
        // Clears the mark as it reads it, so a second call to hide the loader does not show the
        // turn again.
        if (std::exchange(online.catchingUp, false))
            onCaughtUp();
    }
}

void GameScreen::leaveOnlineGame() {
    dismissGameExitDialog();
    // If no answer to the exit comes, the loader runs out and leaves anyway, so the user is not
    // held here.
    showProgressLoader(tr("connecting"), false, whileAlive(getLifetime(), [this] { forceBack(); }));
    // The exit has to reach the server, so the connection is switched on before it is asked for.
    FireBaseDB::getInstance()->getRoot().GoOnline();
    matchClient->onExit();
}

// The answer to leaveOnlineGame. If the seat could not be left, the match goes on and the user is
// only told so.
void GameScreen::onExit(bool left) {
    if (left)
        return forceBack();
    removeProgressLoader();
    Toast::showToast(tr("no_answer"));
}

void GameScreen::disposeRealTimeMultiplayer() {
    // The scene runs to the end of the frame, and a loader that ran out in it would find no match.
    dismissProgressDialog();
    // A seat that may yet be paid is paid when its match is over, and the book follows it until then.
    if (matchClient->mayStillBePaid())
        MatchBook::getInstance()->follow(FireBaseAuth::getInstance()->getCurrentUserId(),
                                         matchClient->getPlayerStatus());
    // With the saved match cleared, connectToSavedPsNode finds no id and does not return to it.
    Storage::setRandomSearched("");
    Storage::setPSNode("");
    matchClient->removeListeners();
    matchClient->removeMatchFromStats();
    matchClient->dispose();
    const auto& playerRoot = FireBaseDB::getInstance()->getRoot();
    playerRoot.GoOnline();
    matchClient->goOffline(playerRoot.GetDatabase());
}

void GameScreen::forceBack() {
    // Must come first, while the scene is still the one showing.
    disposeRealTimeMultiplayer();
    showPreviousScreen();
}

void GameScreen::showPreviousScreen() {
    HomeScreen::open();
}

} // namespace zimo
