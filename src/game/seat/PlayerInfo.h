#pragma once

#include "app/EngineNames.h"
#include "engine/widgets/Layout.h"
#include "game/rules/DiceRules.h"
#include "game/rules/Seats.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class ProgressTimer;
} // namespace engine

namespace zimo {

class Dice;
class GameScreen;
class Move;
class Player;
class TokensInfo;

/// One seat of the game scene: who sits there, the panel beside the board, and the seat's turn.
/// Everything but the accessors needs the scene and a built panel. Engine thread only.
///
/// A turn is one or more moves, and a move is one roll and what follows from it. Between two calls of
/// `beginMove` the seat draws one face and ends its move once, however often it is asked to. It has at most
/// one delayed step waiting, which is dropped when the move ends or the seat is made inactive.
class PlayerInfo : public Layout {
public:
    static constexpr Size defaultSize{125, 125};
    static constexpr int botButtonTag = 34;

    bool init();
    void clone(const PlayerInfo* other);
    void setGameScreenInstance(GameScreen* screen) { scene = screen; }

    const std::string& getPlayerId() const { return playerId; }
    /// Also sets the token keys, if the key names a seat.
    void setPlayerId(std::string key);
    const std::string& getPlayerName() const { return playerName; }
    void setPlayerName(std::string value) { playerName = std::move(value); }
    const std::string& getAvatar() const { return avatar; }
    void setAvatar(std::string value) { avatar = std::move(value); }
    const std::string& getCountry() const { return country; }
    void setCountry(std::string value) { country = std::move(value); }
    /// Name, avatar and country at once; a shorter list changes nothing.
    void setDetails(const std::vector<std::string>& details);
    PlayerPosition getPlayerPos() const { return playerPos; }
    void setPlayerPos(PlayerPosition value) { playerPos = value; }
    PlayerColor getPlayerColor() const { return playerColor; }
    void setPlayerColor(PlayerColor value) { playerColor = value; }
    PlayerType getPlayerType() const { return playerType; }
    void setPlayerType(PlayerType value) { playerType = value; }
    int getCurrentRoundPosition() const { return roundPosition; }
    void setCurrentRoundPosition(int place) { roundPosition = place; }
    bool getFriendsMode() const { return friendsMode; }
    void setFriendsMode(bool value) { friendsMode = value; }
    bool getShowSearchAnimation() const { return showSearchAnimation; }
    void setShowSearchAnimation(bool value) { showSearchAnimation = value; }

    const std::string& getToken1() const { return tokenKeys[0]; }
    void setToken1(std::string key) { tokenKeys[0] = std::move(key); }
    const std::string& getToken2() const { return tokenKeys[1]; }
    void setToken2(std::string key) { tokenKeys[1] = std::move(key); }
    const std::string& getToken3() const { return tokenKeys[2]; }
    void setToken3(std::string key) { tokenKeys[2] = std::move(key); }
    const std::string& getToken4() const { return tokenKeys[3]; }
    void setToken4(std::string key) { tokenKeys[3] = std::move(key); }

    int getCurrentDice() const { return currentDice; }
    void setCurrentDice(int face) { currentDice = face; }
    const std::string& getCurrentMove() const { return currentMove; }
    void setCurrentMove(std::string text) { currentMove = std::move(text); }
    int getCurrentPlayerStuckForTurns() const { return stuckTurns; }
    void setCurrentPlayerStuckForTurns(int turns) { stuckTurns = turns; }
    int getCurrentPlayerDiceRollCount() const { return rollsInGame; }
    void setCurrentPlayerDiceRollCount(int rolls) { rollsInGame = rolls; }
    int getCurrentPlayersDiceRolls() const { return turn.rolls; }
    void setCurrentPlayersDiceRolls(int rolls) { turn.rolls = rolls; }
    bool getCurrentPlayersLastMoveWasUnmovable() const { return turn.unmovable; }
    void setCurrentPlayersLastMoveWasUnmovable(bool value) { turn.unmovable = value; }
    bool getCurrentPlayerHasTokenHome() const { return turn.reachedHome; }
    void setCurrentPlayerHasTokenHome(bool value) { turn.reachedHome = value; }
    bool getCurrentPlayerHasEnemyKill() const { return turn.killed; }
    void setCurrentPlayerHasEnemyKill(bool value) { turn.killed = value; }

    // The panel (PlayerInfo.cpp).

    /// Builds the panel and puts it at its corner of the area around the board.
    void resetPosition(Vec2 boardPosition, Size area, bool turnTopPanels, Vec2 offset, Size panelSize);
    void initComponents();
    void createProgressBar(Node* picture);
    Dice* getDice() const { return dice; }
    void showDice(bool shown);
    void stopDiceAnimation();
    void showDiceForOpponent();
    void hidePlayerAndTokens();

    /// Runs the timer ring down. Only among local players does its end also end the turn.
    void ShowProgressBar(float seconds);
    void StopProgressBar();
    void PauseProgressBar();
    void playLastSecSound();
    void updateForProgress();

    // Rolling (PlayerInfoDice.cpp).

    void startRollingDice();
    /// Plays the turn for a seat that has just been handed to the computer, from where it stands.
    void startRollDiceMultiplayerAI();
    bool canRollDice() const;
    bool isPlayerStuck() const;
    bool shouldDoKickStarterRoll() const;
    bool shouldDoForcedRoll() const;
    void forcedRoll();
    void normalDiceRoll() { currentDice = getRandomDice(false); }
    void kickStarterDiceRoll() { currentDice = getRandomDice(true); }
    int getRandomDice(bool kickStarter);
    int getRandomDiceForLocal(bool kickStarter);
    int getRandomDiceForMultiPlayer(bool kickStarter);
    void rollDice();
    /// Takes this move's face, whichever device rolled it. The roll counts once.
    void takeRoll(int face);
    void rollMultiplayerDice(bool shown);
    void onDiceAnimationCompleted();
    void submitDice();
    void submitDiceForProxy();

    // The course of a turn (PlayerInfoTurn.cpp).

    /// Allows one new roll and one move. The scene calls it on every seat for each new move record.
    void beginMove();
    /// Allows the move again with the face already rolled, after the scene has taken it back.
    void reopenMove();
    /// The faces of the turn so far.
    const std::vector<int>& getRollHistory() const { return turn.history; }
    /// Takes up a turn between two of its moves.
    void resumeTurn(const std::vector<int>& history);
    bool hasEndedMove() const { return moveEnded; }
    void setPlayerActive(bool active);
    /// Whether it is this seat's move, and this device's to make.
    bool playsThisMove() const;
    /// For the seat to move: whether this device is its proxy. For any other seat: the opposite.
    bool isIAmCurrentP_HaveAProxy() const;
    /// Goes on from a known face: ends the move, makes it, or offers the choice.
    void onMoveAvailable(bool delayed);
    void onNoMoveAvailable() { onTokenAnimationFinished(); }
    void onTokenAnimationFinished();
    /// Whether the move that has ended earns another roll.
    bool onPlayerMoved();
    void resetPlayerMoveParams();
    bool isConsecutiveSix() const { return startsWithThree(turn.history, 6); }
    bool isConsecutiveOne() const { return startsWithThree(turn.history, 1); }
    bool isConsecutiveCutRoll() const { return isCutRoll(rules(), turn.history); }
    bool isSpawnRoll() const { return isRollAgainFace(rules(), currentDice); }
    bool isEnemyKill() const { return turn.killed && rules().rollAgainOnKill; }
    bool isTokenHome() const { return turn.reachedHome && rules().rollAgainOnHome; }

    // Choosing and making a move (PlayerInfoMoves.cpp).

    std::vector<TokensInfo*> getAllCurrentPlayerTokenAt() const;
    std::vector<TokensInfo*> getCurrentPlayerTokenAtId(int cell) const;
    std::vector<Move*> getAvailableTokenMove(const std::vector<TokensInfo*>& tokens) const;
    Move* getTokenFutureDestination(const TokensInfo* token, int face) const;
    Move* getTokenFutureDestinationForLocal(const TokensInfo* token, int face) const;
    std::vector<Move*> getValidPossibleMove(std::vector<Move*> moves) const;
    std::vector<Move*> sortDestinationsByPriority(std::vector<Move*> moves) const;
    void bindTokenOnTouch();
    void moveToId(int cell);
    void onSingleMoveAvailable();
    void movePlayerToken(const Move* move);
    void moveKilledToken(int cell);

    // What only online games show (PlayerInfoOnline.cpp).

    void showSearchingAnimation(bool shown);
    void showEmojisIcon();
    void callemojiCallout();
    void callchatCallout();
    void showPlayerStatus(const Player* entry);
    void enableBotButton();
    /// Takes the seat back from the computer: at once, or when its turn ends.
    void disableBotButton();
    void takeSeatBack();

private:
    static constexpr float turnSeconds = 15;
    static constexpr float pauseSeconds = 1;
    static constexpr std::string_view stepKey = "turnStep";

    static bool isOnline();
    static DiceRules rules();
    std::string ownSeatKey() const;

    /// Runs the turn's next step after the delay, or at once for 0, in place of any that waits.
    void nextStep(float delaySeconds, std::function<void()> step);
    int drawFace(DiceTable table, bool kickStarter);
    std::vector<Move*> rankedMoves() const;
    void playComputerChoice();
    void playMove(const Move* move, bool earnsExperience);
    void addLeftOverlay();
    void dropStep() { unschedule(stepKey); }

    GameScreen* scene = nullptr;
    std::string playerId;
    std::array<std::string, tokensPerSeat> tokenKeys;
    std::string playerName;
    std::string avatar;
    std::string country;
    PlayerPosition playerPos = BOTTOM_LEFT;
    PlayerColor playerColor = RED;
    PlayerType playerType = HUMAN_PLAYER;
    int roundPosition = -1;
    bool friendsMode = false;
    bool showSearchAnimation = false;

    int rollsInGame = 0;
    int stuckTurns = 0;
    bool hasCaptured = false;
    TurnState turn;
    /// The turn as it stood when this move's roll was counted.
    TurnState turnAtRoll;
    int currentDice = 1;
    std::string currentMove;
    bool diceLocked = false;
    bool rollCounted = false;
    bool moveEnded = false;

    Node* avatarPicture = nullptr;
    Label* nameLabel = nullptr;
    ProgressTimer* timerRing = nullptr;
    Dice* dice = nullptr;
    Node* searchStrip = nullptr;
    Node* leftOverlay = nullptr;
};

} // namespace zimo
