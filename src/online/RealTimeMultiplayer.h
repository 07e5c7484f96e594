#pragma once

#include "app/Constants.h"
#include "backend/NodeWatch.h"
#include "engine/core/Lifetime.h"
#include "online/MatchStates.h"
#include "online/RealTimeMultiPlayerListener.h"
#include "records/Matching.h"
#include "records/Moves.h"
#include "records/P.h"
#include "records/PlayerStatus.h"
#include "records/Room.h"
#include "records/Users.h"
#include "records/Winners.h"

#include <array>
#include <atomic>
#include <memory>

namespace zimo {

class User;
class UserStats;

/// The match client: one game scene's part in an online match, and the holder of every game's match state.
/// A local game uses the accessors only.
///
/// Engine thread only. Outcomes go to the listener; a write whose operation names no outcome is neither
/// confirmed nor repeated.
class RealTimeMultiplayer : public Ref {
public:
    using Database = firebase::database::Database;
    using DatabaseReference = firebase::database::DatabaseReference;
    using DataSnapshot = firebase::database::DataSnapshot;
    using Listener = RealTimeMultiPlayerListener;

    // The match state.
    const std::string& getPlayerKey() const { return playerKey; }
    void setPlayerKey(std::string value) { playerKey = std::move(value); }
    const std::string& getC_user() const { return c_user; }
    void setC_user(std::string value) { c_user = std::move(value); }
    int getMatchType() const { return matchType; }
    void setMatchType(int value) { matchType = value; }
    int getPlayerCount() const { return playerCount; }
    void setPlayerCount(int value) { playerCount = value; }
    const std::string& getMatchKey() const { return matchKey; }
    void setMatchKey(std::string value) { matchKey = std::move(value); }
    P* getP() const { return p; }
    void setP(P* value) { p = value; }
    Moves* getCurrentMove() const { return currentMove; }
    void setCurrentMove(Moves* value) { currentMove = value; }
    PlayerStatus* getPlayerStatus() const { return playerStatus; }
    void setPlayerStatus(PlayerStatus* value) { playerStatus = value; }
    Winners* getWinners() const { return winners; }
    void setWinners(Winners* value) { winners = value; }
    Matching* getMatching() const { return matching; }
    void setMatching(Matching* value) { matching = value; }
    Room* getRoom() const { return room; }
    void setRoom(Room* value) { room = value; }
    const std::string& getRoomId() const { return roomId; }
    void setRoomId(std::string value) { roomId = std::move(value); }
    bool getRoomCreated() const { return roomCreated; }
    void setRoomCreated(bool value) { roomCreated = value; }
    const std::string& getLastReceivedPmKey() const { return lastReceivedPmKey; }
    void setLastReceivedPmKey(std::string value) { lastReceivedPmKey = std::move(value); }

    // Connecting and disconnecting: RealTimeMultiplayer.cpp.
    void initMultiPlayerDbReference();
    void setRealTimeMultiPlayerListener(const RefPtr<Listener>* slot) { listenerSlot = slot; }
    /// Joins the match that the server's answer names. Null leaves the game.
    void onPsReceived(PlayerStatus* status);
    /// For the connection and for the app's return from the background alike.
    void onConnected();
    void onDisconnected();
    void removeListeners();
    /// Deletes the user's answer node.
    void removeMatchFromStats();
    /// Forgets the match, and drops the outcomes that are still on their way.
    void dispose();
    /// Closes the lobby database after a match that ran there.
    void goOffline(Database* playerDatabase);
    static std::string getLastConfiguredServerId() { return "1"; }

    // Quick matches: RealTimeMultiplayerSearch.cpp.
    void start2PMatch(int betRoom) { startMatch(2, betRoom); }
    void start3PMatch(int betRoom) { startMatch(3, betRoom); }
    void start4PMatch(int betRoom) { startMatch(4, betRoom); }
    /// Withdraws the request. An answer that the server has already given is still taken.
    void cancelSearch();
    /// Withdraws the request, and then reads the answer: a match made before the request went is joined.
    /// `onSettled` hears whether the client now follows a match; it is not called while the lobby database
    /// is out of reach.
    void withdrawSearch(std::function<void(bool matched)> onSettled);
    /// 1 to 9, and never the last one used.
    static int getUniqueRequestId();

    // Private rooms: RealTimeMultiplayerRooms.cpp.
    void create2PMatch(int betRoom) { createMatch(2, betRoom); }
    void create3PMatch(int betRoom) { createMatch(3, betRoom); }
    void create4PMatch(int betRoom) { createMatch(4, betRoom); }
    void startJoinRoom() { joinRoom(roomId); }
    /// The creator's start. It does nothing unless the room is full.
    void readyChallangeMatch();
    static bool roomHasPlayer(const Room* record);
    static bool isRoomFull(const Room* record);
    static bool isCurrentPlayerCreater(const Room* record);
    static int getEntryFees(const Room* record);

    // Dice, moves and turn times: RealTimeMultiplayerTurns.cpp.
    /// Writes the roll, if this device may write for the moving seat.
    void onDiceRoll(int value);
    void onDiceRollProxy(int value);
    /// Writes the moving seat's move. False, with nothing sent, if this device may not; `onRefused` hears
    /// of a write that failed later.
    bool writeMove(Moves* moves, const std::string& nextSeat, bool allHome, std::function<void()> onRefused);
    void resetLeftPlayersTokens(Moves* moves) const;
    void setChangedTokensInMap(firebase::VariantMap& update, const Moves* moves, bool underMoveNode) const;
    /// A turn timer has run out: hands the silent seat over.
    void onTurnChangeMessgaeReceived(const ValueMap& timer);
    void changeTurn(int count);

    // Absent players: RealTimeMultiplayerSeats.cpp.
    bool isSeatActive(std::string_view seatKey) const;
    /// Whether another device plays the own seat.
    bool is_IhaveAProxy() const;
    /// The moving seat if the device of `seatKey` is its proxy; else the empty text.
    std::string checkRealPlayerCurrentPlayerProxy(const std::string& seatKey) const;
    /// Whether the moving seat is this device's to play, as its own or as its proxy.
    bool actsForCurrentSeat() const;
    void enableBotForPlayerDBcall() { changeSeat(playerKey, playedByComputer, ""); }
    void enableBotOtherPlayerDBcall(const std::string& seatKey) {
        changeSeat(seatKey, playedByComputer, playerKey);
    }
    void disableBotForPlayerDBcall() { changeSeat(playerKey, playedByPerson, ""); }
    void removeProxy() { changeSeat(playerKey, std::nullopt, ""); }
    /// Passes the turn on without a move.
    void handTurnOn();
    /// Leaves the search, the room or the match.
    void onExit();
    /// Whether a match is followed whose end may still pay the own seat: it is not over, and the seat
    /// has not left.
    bool mayStillBePaid() const;

    // Chat, winners and the people at the table: RealTimeMultiplayerTable.cpp.
    void writeChat(const std::string& value);
    /// Null until the match's information has been read.
    UserStats* getUserStatsById(const std::string& seatKey);
    User* getNameAndAvtarById(const std::string& seatKey) const;

private:
    template <class Callback, class... Args>
    void raise(Callback Listener::*member, Args&&... arguments) const {
        if (listenerSlot && *listenerSlot && listenerSlot->get()->*member)
            (listenerSlot->get()->*member)(std::forward<Args>(arguments)...);
    }

    static std::string signedInUid();
    DatabaseReference answerNode() const { return lobbyRoot.Child(nodes::playerStatus).Child(signedInUid()); }
    DatabaseReference commandNode() const { return lobbyRoot.Child(commandNodeName()).Child(signedInUid()); }
    DatabaseReference roomNode(const std::string& id) const {
        return lobbyRoot.Child(nodes::rooms).Child(id);
    }
    DatabaseReference matchNode() const { return gameRoot.Child(nodes::games).Child(matchKey); }
    DatabaseReference seatsNode() const { return matchNode().Child(nodes::info).Child(nodes::players); }
    DatabaseReference winnersNode() const { return matchNode().Child(nodes::info).Child(nodes::winners); }
    const Player* seatEntry(std::string_view seatKey) const { return p ? p->getPlayer(seatKey) : nullptr; }
    bool isConnected() const { return *connected; }
    bool mayWriteTurn() const { return isConnected() && !matchKey.empty() && actsForCurrentSeat(); }

    void listenForCommandStatus();
    void onAnswer(const firebase::Variant& value);
    void connectToGameServer(const PlayerStatus* status);
    void matchStateListener();
    void onMatchState(const firebase::Variant& value);
    void followMatch();
    void checkConnectionStatus();
    void removeMatchListener();

    void setMatchShape(int seats, int betRoom);
    void startMatch(int seats, int betRoom);
    void getMatch();
    void writeRequest();
    void onRequestStored(const std::string& request);
    void failSearch(SearchState state);
    std::string commandNodeName() const;
    int lobbyCode() const;
    void startMatchingNodeListener(const std::string& nodeName);

    void createMatch(int seats, int betRoom);
    void queryToCreateRoom(const std::string& id, int drawsLeft);
    void createRoom(const std::string& id);
    void joinRoom(const std::string& id);
    void takeSeat();
    void onJoinResult(const firebase::Result<DataSnapshot>& result);
    /// Makes sure that a join left without its answer holds no seat.
    void giveUpJoin();
    void waitInRoom();
    void failRoom(SearchState state);
    void setRoomListener();
    void onRoomGone();
    void leaveRoom();

    void moveListener();
    void moveListenerData(Moves* moves);
    void setDiceListener();
    void onDiceText(const std::string& text);
    void setTurnTimer(double seconds, const std::string& seatKey);
    void stopTurnTimer() { raise(&Listener::stopTurnTimerCallback); }
    firebase::VariantMap turnChange(const std::string& nextSeat, const std::string& moveText) const;

    void playerListener();
    void changeSeat(const std::string& seatKey, std::optional<int> botFlag, const std::string& proxyKey);
    void removeRealPlayerProxies();
    void leaveMatch();
    void onLeaveWritten(firebase::Error error);

    void setChatListener();
    void onChatValue(const DataSnapshot& message);
    void winnersListener();
    void readWinners(std::function<void()> then);
    void getUserStats();

    std::string playerKey; ///< The own seat.
    std::string c_user;    ///< The seat to move.
    int matchType = 1;
    int playerCount = 0;
    std::string matchKey; ///< Empty while no match runs.
    RefPtr<P> p;
    RefPtr<Moves> currentMove; ///< As the server holds it.
    RefPtr<PlayerStatus> playerStatus;
    RefPtr<Winners> winners;
    RefPtr<Users> users;
    std::array<std::string, 4> seatUids;
    std::string lastReceivedPmKey;

    int betRoomId = -1;
    int requestId = -1;
    bool searching = false; ///< A request may be waiting on the server.
    RefPtr<Matching> matching;

    std::string roomId;
    RefPtr<Room> room;
    bool roomCreated = false;
    bool isInRoom = false;
    bool joining = false; ///< A join has been sent, and its answer not taken.

    int matchState = -1;
    bool seatLeft = false; ///< The own seat's leave has been written.
    std::int64_t lastMoveCount = 0;
    std::int64_t lastDiceCount = -1;
    std::int64_t lastTurnStartTime = -1; ///< By the server's clock.
    std::int64_t turnTimeMs = 15'000;

    DatabaseReference lobbyRoot;
    DatabaseReference gameRoot;
    /// Shared with transactions, which run on the database's thread and may outlive the client.
    std::shared_ptr<std::atomic<bool>> connected = std::make_shared<std::atomic<bool>>(true);
    bool wasConnected = true;
    bool leaving = false;

    NodeWatch playerStatusWatch, matchingNodeWatch, freeIdWatch, roomWatch, connectionWatch;
    NodeWatch matchStateWatch, movesWatch, diceWatch, playersWatch, winnersWatch, userStatsWatch;
    std::array<NodeWatch, 4> chatWatches;

    const RefPtr<Listener>* listenerSlot = nullptr;
    Lifetime lifetime;
};

} // namespace zimo
