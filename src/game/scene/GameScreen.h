#pragma once

#include "game/rules/MoveRules.h"
#include "online/OnlineSession.h"
#include "ui/CustomLayerColor.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}

namespace zimo {

class Board;
class ChatBubble;
class ChatPicker;
class GenericPopUp;
class Move;
class Moves;
class PlayerInfo;
class PlayerStatus;
class RealTimeMultiplayer;
class TokensInfo;
struct MoveRecord;

/// The play layer of every game, local or online: the board, the seats, the tokens, and its own copy of
/// the move record. Nothing runs per frame; turns advance through actions. Engine thread only.
class GameScreen : public CustomLayerColor {
public:
    static constexpr int nodeTag = 11;

    GameScreen();
    ~GameScreen() override;

    Board* getBoard() const { return board; }
    void setBoard(Board* value) { board = value; }
    /// Null until a game has started.
    Moves* getMoves() const { return moves; }
    void setMoves(Moves* record);
    /// The place that the next seat to finish takes.
    int getCurrentRoundPosition() const { return currentRoundPosition; }
    void setCurrentRoundPosition(int place) { currentRoundPosition = place; }
    int getCurrentDice() const { return currentDice; }
    void setCurrentDice(int face) { currentDice = face; }
    /// The move count of the last roll that came from the dice node.
    int getDiceRolledAtTurn() const { return diceRolledAtTurn; }
    void setDiceRolledAtTurn(int count) { diceRolledAtTurn = count; }
    RealTimeMultiplayer* getMatchClient() const { return matchClient; }
    const std::vector<RefPtr<PlayerInfo>>& getSeats() const { return seats; }

    // Building the scene and starting a game (GameScreen.cpp).

    static Scene* createScene();
    /// Starts decoding the board's and the dice's pictures, for the set-up to call while it stands.
    static void warmUp();
    /// False when the board's picture is missing.
    bool init();
    void addBackAndBoardImage();
    void initLocalGame(PlayerStatus* status, PlayerColor color);
    void initGame(PlayerColor color, const std::vector<PlayerInfo*>& panels, const Moves* record);
    void setupLocalRules();
    void resetBoardMap();
    void hideSafeZones();
    void animateOnGameStart();
    void ZoomOutAnimation();
    /// Makes the sprite of each token that the move record places on a cell.
    void addTokens();
    void addPlayers();
    void addDebug();
    void onPause() override;
    void onResume() override;

    // The turn cycle (GameScreenTurns.cpp).

    /// Null when no seat has that key.
    PlayerInfo* getPlayerWithId(std::string_view seatKey) const;
    PlayerInfo* getCurrentPlayer() const;
    bool isCurrentPlayerTurn(std::string_view seatKey) const;
    void onDiceRollAvailable();
    void startTokenMoveAvailableAnimation(const Move* move, std::string_view seatKey);
    void clearTokenMoveAvailableAnimation();
    void setFieldIdForToken(int tokenId, int cell);
    void onPlayerMoveCompleted(const std::string& seatKey);
    /// Settles who moves next; then replays a local move, or writes an online one.
    void onMove(Moves* record, bool extraTurn, bool allHome);
    void changePlayerStatus(std::string_view seatKey, int status);

    // What the seats ask about the board (GameScreenRules.cpp).

    Situation getSituation(std::string_view seatKey, bool hasCaptured) const;
    std::vector<TokensInfo*> fieldHasEnemyTokens(int cell, std::string_view seatKey) const;
    int getPlayerTokenCountForFieldType(std::string_view seatKey, BoardFieldType kind) const;
    int getPlayerBaseTokenCount(std::string_view seatKey) const;
    int getPlayerHomeTokenCount(std::string_view seatKey) const;
    bool canCutEnemyTokens(const std::vector<TokensInfo*>& enemies) const;
    bool isStrong(const TokensInfo* token) const;
    bool isSafe(const TokensInfo* token, std::string_view seatKey) const;
    int getPossibleNextFieldIdForRolledValue(int face, const TokensInfo* token, bool hasCaptured) const;
    bool canAlmostCut(int face, const TokensInfo* token, bool hasCaptured, std::string_view seatKey) const;
    bool isDangerousMove(int face, const TokensInfo* token, bool hasCaptured, std::string_view seatKey) const;
    bool shouldApplyAiBestMoveProbability(int candidateCount) const;
    int getRandomMoveIndex(int candidateCount) const;

    // Where tokens stand, and the replay of a move (GameScreenReplay.cpp).

    /// Null for an id that names no token of this game.
    TokensInfo* getTokenForId(int tokenId) const;
    std::vector<TokensInfo*> getTokensAtFieldId(int cell) const;
    /// The cell's centre on the screen, and its draw order.
    Vec3 getPositionForIndex(int cell) const;
    Vec3 getLocation(Vec3 place, int cell) const;
    Vec3 getRotatedLocation(Vec3 place, int direction) const;
    /// Gives the sprites the record's cells without moving them.
    void resetPlayers(const Moves* record);
    /// Takes a copy of a record that came from the match, begins a new move on every seat, and replays it.
    void resetMoves(const Moves* record);
    /// Returns to a copy of the last accepted record, so that a move that got lost can be made again.
    void restoreMoves(const Moves* record);
    void resetPlayersLocal(const Moves* record);
    bool isReplaying() const;
    std::vector<Action> getAnimationForCurrentMove();
    std::vector<int> getAnimationPath(int from, int to, int forward, int track) const;
    void resizeTokensAtFieldId();

    // Sounds and ornaments (GameScreenEffects.cpp).

    static constexpr int captureSound = 1, safeCellSound = 2;
    void SoundPlay(int kind);
    void changeZorder(Node* node, int z);
    void showTokenBaseMoveAnimation(Vec3 place);
    void showTokenHomeReachAnimation(Vec2 place, std::string_view seatKey);
    /// Shows the place that the seat has taken, in place of any trophy it had. Null does nothing.
    void showTrophy(PlayerInfo* panel);
    void showMessageStrip(const std::string& textKey);
    void hideMessageStrip();

    // The end of a local game (GameScreenEnd.cpp).

    void onLocalGameComplete();
    void showGameOver();
    static void sortPlayersAccordingToRoundStandings(std::vector<RefPtr<PlayerInfo>>& panels);
    /// The computer's strength, 1 to 3, after a game.
    static int getCurrentGameState(int strength, bool won);
    static void updateComputerGamePlayerCount();
    static void onComputerModeGameWon();
    static void onComputerModeGameLoss();

    // Dialogs, leaving, and removing a local player by a long press (GameScreenDialogs.cpp).

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onKeyReleased(KeyCode key, Event& event) override;
    void onBackPressed() override;
    void updateForPlayerBtn();
    void showGameExitDialog();
    void dismissGameExitDialog();
    void goBack(bool confirmed);
    void showNetworkDialog();
    void WelcomePopup();

    // Online play (online/GameScreen*.cpp).

    /// Starts the game that the map describes; its keys are the `startKeys`.
    void initMultiplayerGame(const ValueMap& gameStart);
    /// The moving seat if the device of `seatKey` is its proxy; else the empty text.
    std::string checkRealPlayerCurrentPlayerProxy(const std::string& seatKey) const;
    static int getActivePlayers(const P* entries);
    void enableBotForPlayer(const std::string& seatKey);
    void disableBotForPlayer(const std::string& seatKey);
    void disableBotAfterTurn() { online.takeBackPending = true; }
    void disposeRealTimeMultiplayer();
    void coinDistribution(const Winners* winners);
    void EmojisCallout(const std::string& seatKey);
    void ChatCallout(const std::string& seatKey);

private:
    void completeMove(PlayerInfo* panel, bool extraTurn);
    void passTurnTo(const std::string& seatKey);
    void removeSelectedSeat();
    void openExitDialog();
    GenericPopUp* openPopUp(const std::string& titleKey, const std::string& messageKey,
                            const std::string& firstKey, const std::string& secondKey = {});
    void appendReplay(std::vector<Action>& actions, const MoveRecord& record);
    void runReplay(std::function<void()> onDone);
    void rankIfFinished(std::string_view seatKey);
    static std::string trophyName(const PlayerInfo* panel);

    // Online set-up, loaders and leaving (online/GameScreenOnline.cpp).

    static constexpr int connectingLoader = 0, syncingLoader = 5;
    static constexpr int overlayZ = 17;
    void initRealTimeMultiplayerListner();
    void connectToSavedPsNode();
    void initiatePlayerInfoText();
    void onMatchStateChanged(int state);
    void showGameScreen();
    void showSyncingInProgress(int kind);
    void showProgressBar(bool shown);
    void dismissProgressDialog() { removeProgressLoader(); }
    void onServerSilent();
    /// The user has confirmed the exit dialog of an online game.
    void leaveOnlineGame();
    void onExit(bool left);
    using CustomLayerColor::onExit;
    void onLeaveGame() { forceBack(); }
    void forceBack();
    void showPreviousScreen();

    // The search for a quick match (online/GameScreenSearch.cpp).

    void showColorSelectorDialog();
    void startSearching(PlayerColor colour);
    void searchStarted();
    void searchFailed() { showRetryDialog(); }
    void onSearchStateChanged(int state);
    void onMatchingNodeChanged(Matching* waiting, int lobby);
    void requestForBotFromServer(const std::string& request);
    void startTimerMatchTimer();
    void stopTimerMatchTimer();
    /// Says that no match was found, unless the server made one after all.
    void onSearchTimedOut();
    void showCountdown(const std::string& text);
    void showRetryDialog();
    void dismissRetryDialog();

    // Private rooms (online/GameScreenRooms.cpp).

    void onFriendsMode();
    void onRoomCreated(const std::string& roomId);
    void onRoomJoined(const std::string& roomId);
    void onRoomUpdated(Room* room);
    void onRoomJoinedFailed();
    void showCretaeRoomPopup(const std::string& roomId);
    void showJoinRoomPopUp(const std::string& roomId);
    void dismissRoomDialog();

    // Dice, moves, seats and the turn timer (online/GameScreenExchange.cpp).

    void onMoved(Moves* record, const std::string& secondsText);
    void onFirstMoveReceived(Moves* record);
    void onMoveReceived(Moves* record);
    void onDiceRoll(const std::string& diceText, const std::string& secondsText);
    void onPlayersChanged(P* entries);
    void onCaughtUp();
    /// Tells the moving seat of the rolls that its turn has had before this move.
    void resumeTurn();
    /// Gives the moving seat its dice, and goes on from where its turn stands if it is this device's.
    void showTurn(bool rollIsNew = false);
    void resetDicePositionMultiplayer();
    void onDiceRollAvailableMultiplayer(PlayerInfo* mover);
    void showKnownRoll(PlayerInfo* mover, bool rollIsNew);
    /// Sends the move to the match, or takes it back. `nextSeat` is empty when the game is over.
    void writeMove(Moves* record, const std::string& nextSeat, bool allHome);
    void setTurnTimer(const ValueMap& timer);
    void stopTurnTimer();

    // Prizes, statistics and the online end (online/GameScreenPayout.cpp).

    void updateMultiplayerGamePlayCount();
    void onWinnersChanged(Winners* winners);
    void showWinningCoins(const Winners* winners);
    /// Credits the prize and records the result, once per match; later, what the prize has grown by.
    void sendGameOverMultiplayerData();
    void gameOver(Winners* winners);
    void showMultiplayerGameOverScreen();

    // Chat (online/GameScreenChat.cpp).

    void openChatPicker(ChatPicker* picker, std::function<void(const std::string&)> onSend);
    void selectedEmojis(const std::string& value);
    void msgChat(const std::string& text);
    void sendChatMessage(const std::string& value);
    void onChatReceived(const std::string& value, const std::string& nodeKey);
    void selectedEmojiCallout(const std::string& value, const std::string& seatKey);
    void selectedChatCallout(const std::string& value, const std::string& seatKey);
    /// In place of the one that shows. Null for a seat that has no panel.
    ChatBubble* openChatBubble(const std::string& seatKey);

    RefPtr<RealTimeMultiplayer> matchClient;
    RefPtr<Moves> moves;
    std::vector<RefPtr<PlayerInfo>> seats;
    PlayerColor userColour = RED;
    PlayerPosition userCorner = BOTTOM_LEFT;
    int currentRoundPosition = 1;
    int currentDice = 1;
    int diceRolledAtTurn = -1;
    bool isGameOver = false;
    bool isResultSettled = false;
    /// A seat must capture once before its tokens may enter their home column.
    bool mustKill = false;

    Board* board = nullptr;
    float boardScale = 1;
    Vec2 boardOrigin;
    float cellSize = 0;

    std::string selectedSeatKey;
    RefPtr<GenericPopUp> exitDialog;
    /// Null until the first `showMessageStrip`.
    Node* messageStrip = nullptr;
    Label* messageLabel = nullptr;
    Label* countdownLabel = nullptr;

    OnlineSession online;
};

} // namespace zimo
