/*
 * Connects the device to its match and keeps it connected: it takes the server's answer to a
 * search, opens the match's database, follows the match state and recovers from lost connections.
 * An accepted answer goes from onAnswer through onPsReceived and connectToGameServer to
 * matchStateListener, and a started match then gets its remaining watches in followMatch. A
 * reconnection enters the same path again with the stored answer. Results reach the scene through
 * the listener callbacks.
 */
#include "online/RealTimeMultiplayer.h"

#include "backend/FireBaseAuth.h"
#include "backend/ServerTimeSyncer.h"
#include "firebase/App.h"
#include "game/GameStatics.h"
#include "ui/Storage.h"

namespace zimo {

namespace {

using firebase::database::Database;

firebase::database::DatabaseReference onlineRoot(Database* database) {
    if (!database)
        return {};
    database->GoOnline();
    return database->GetReference();
}

} // namespace

std::string RealTimeMultiplayer::signedInUid() {
    return FireBaseAuth::getInstance()->getCurrentUserId();
}

void RealTimeMultiplayer::initMultiPlayerDbReference() {
    gameRoot = onlineRoot(Database::GetInstance(firebase::App::GetInstance()));
    // Kept apart from gameRoot, which connectToGameServer may point at the lobby for the length of
    // a match.
    lobbyRoot = onlineRoot(Database::GetLobbyInstance(firebase::App::GetInstance()));
}

void RealTimeMultiplayer::listenForCommandStatus() {
    lobbyRoot.GoOnline();
    if (!signedInUid().empty())
        playerStatusWatch.start(answerNode(), [this](const DataSnapshot& answer) { onAnswer(answer.value); });
}

void RealTimeMultiplayer::onAnswer(const firebase::Variant& value) {
    const auto status = recordFrom<PlayerStatus>(value);
    // The stored id also accepts the answer to a request that was made before this object's
    // current one.
    const bool answersRequest = status->getR() == Storage::getLastRequestId() || status->getR() == requestId;
    if (status->getM() || status->getId().empty() || !answersRequest)
        return;

    searching = false;
    // Stopped before onPsReceived deletes the answer node, so that the deletion doesn't come back
    // as another answer.
    playerStatusWatch.stop();
    matchingNodeWatch.stop();
    // The user id belongs with the answer stored next: MatchBook::settleLeftOvers reads the two
    // together to know whose match was left.
    Storage::setRandomSearched(signedInUid());
    onPsReceived(status);
    raise(&Listener::onSearchStateChangedCallback, SEARCH_MATCHED);
    // A match that arrives while the player is on the way out is still entered first, so that
    // there is a match to leave.
    if (leaving)
        leaveMatch();
}

void RealTimeMultiplayer::onPsReceived(PlayerStatus* status) {
    // Null comes from onConnected when no answer is stored; without one there is no match to
    // return to.
    if (!status)
        return raise(&Listener::onLeaveGameCallback);

    // Stored before the server's copy is removed, since onConnected and a later run find the match
    // through this text.
    Storage::setPSNode(status->toJson());
    removeMatchFromStats();
    playerStatus = status;
    matchType = GameStatics::getMatchType(status);
    Storage::setLastGameId(status->getId());
    Storage::setLastServerId(static_cast<double>(status->getS()));
    ServerTimeSyncer::getInstance()->stopServerTimeSync();
    connectionWatch.stop();
    // The new connection watch may report true as its first value. With false here that would
    // count as a reconnection, and onConnected would lead back to this method again and again.
    wasConnected = true;
    connectToGameServer(status);
}

void RealTimeMultiplayer::connectToGameServer(const PlayerStatus* status) {
    if (isLobbyServer(status->getS()))
        gameRoot = lobbyRoot;
    gameRoot.GoOnline();
    ServerTimeSyncer::getInstance()->startServerTimeSync(gameRoot.GetDatabase());
    matchKey = status->getId();
    playerKey = status->getW();
    playerCount = GameStatics::getPlayerCount(status);
    matchStateListener();
}

void RealTimeMultiplayer::matchStateListener() {
    matchStateWatch.start(
        matchNode().Child(nodes::state), [this](const DataSnapshot& state) { onMatchState(state.value); },
        // A match that has been deleted has no members, and so may not be read.
        [this] { raise(&Listener::onLeaveGameCallback); });
}

void RealTimeMultiplayer::onMatchState(const firebase::Variant& value) {
    // A missing state arrives as null, not as an integer, and so also ends the game for this
    // device.
    if (!value.IsInt64())
        return raise(&Listener::onLeaveGameCallback);

    const int state = matchState = static_cast<int>(value.AsInt64());
    raise(&Listener::onMatchStateChangedCallback, state);
    if (state == MATCH_STARTED) {
        raise(&Listener::onSearchStateChangedCallback, SEARCH_GAME_STARTED);
        followMatch();
    } else if (state == MATCH_CANCELLED) {
        stopTurnTimer();
        removeListeners();
        // Without a key, a later reconnection doesn't try to return to the cancelled match. A
        // match that is over keeps its key.
        matchKey.clear();
    } else if (state == MATCH_OVER) {
        stopTurnTimer();
        removeListeners();
        // A device that was away holds an old winners record, or none.
        readWinners([this] { raise(&Listener::gameOverCallback, winners.get()); });
    }
}

void RealTimeMultiplayer::followMatch() {
    // First values arrive in this order: the seats say whose a move is, and the move whose a roll is.
    checkConnectionStatus();
    getUserStats();
    winnersListener();
    playerListener();
    moveListener();
    setDiceListener();
    setChatListener();
    lastReceivedPmKey.clear();
}

void RealTimeMultiplayer::checkConnectionStatus() {
    Database* database = gameRoot.GetDatabase();
    if (!database)
        return;
    // This path holds the client's own connection state, not data from the server. Only changes
    // count: true then false calls onDisconnected, false then true calls onConnected, and true
    // after true does nothing.
    connectionWatch.start(database->GetReference(".info/connected"), [this](const DataSnapshot& flag) {
        if (!flag.value.IsBool())
            return;
        *connected = flag.value.AsBool();
        raise(&Listener::showSnackBarCallback, isConnected());
        const bool before = std::exchange(wasConnected, isConnected());
        if (!isConnected())
            onDisconnected();
        else if (!before)
            onConnected();
    });
}

void RealTimeMultiplayer::onDisconnected() {
    if (leaving)
        return;
    // Leaves connectionWatch running, unlike removeListeners, because that watch has to report
    // when the connection is back.
    removeMatchListener();
    stopTurnTimer();
    removeRealPlayerProxies();
}

void RealTimeMultiplayer::onConnected() {
    if (leaving)
        return;
    // A match goes before a room, and a room before a search, so the furthest stage reached is the
    // one resumed.
    if (!matchKey.empty()) {
        raise(&Listener::showProgressBarCallback, true);
        // A lobby match may have replaced gameRoot, so it is set back to the default database
        // before connectToGameServer chooses again.
        gameRoot = onlineRoot(Database::GetInstance(firebase::App::GetInstance()));
        RefPtr<PlayerStatus> saved;
        if (const std::string text = Storage::getPSNode(); !text.empty()) {
            saved = makeOwned<PlayerStatus>();
            saved->fromJson(text);
        }
        onPsReceived(saved);
    } else if (roomCreated || isInRoom) {
        waitInRoom();
    } else if (searching) {
        // The server may have made the match, and taken the fee, in the meantime.
        listenForCommandStatus();
    }
}

void RealTimeMultiplayer::removeMatchListener() {
    for (NodeWatch* watch : {&matchStateWatch, &movesWatch, &winnersWatch, &playersWatch, &diceWatch,
                             &userStatsWatch, &roomWatch, &matchingNodeWatch, &playerStatusWatch})
        watch->stop();
    for (NodeWatch& watch : chatWatches)
        watch.stop();
}

void RealTimeMultiplayer::removeListeners() {
    removeMatchListener();
    connectionWatch.stop();
}

void RealTimeMultiplayer::removeMatchFromStats() {
    if (signedInUid().empty())
        return;
    lobbyRoot.GoOnline();
    answerNode().RemoveValue();
}

void RealTimeMultiplayer::dispose() {
    cancelSearch();
    giveUpJoin();
    freeIdWatch.stop();
    lifetime.renew();
    lastMoveCount = 0;
    // With the key and both room flags cleared, a later onConnected neither returns to a match nor
    // waits in a room.
    matchKey.clear();
    roomCreated = isInRoom = false;
}

void RealTimeMultiplayer::goOffline(Database* playerDatabase) {
    // Acts just for a match on server 3 or 4. The lobby connection is then dropped, and the clock,
    // which was synchronised through it, moves to the given database.
    if (!playerDatabase || !playerStatus || !isLobbyServer(playerStatus->getS()))
        return;
    lobbyRoot.GoOffline();
    ServerTimeSyncer::getInstance()->stopServerTimeSync();
    ServerTimeSyncer::getInstance()->startServerTimeSync(playerDatabase);
}

} // namespace zimo
