#include "game/seat/PlayerInfo.h"

#include "game/GameHandler.h"
#include "game/scene/GameScreen.h"
#include "game/seat/Dice.h"
#include "online/RealTimeMultiplayer.h"
#include "records/Moves.h"
#include "ui/SoundHandler.h"

namespace zimo {

bool PlayerInfo::isOnline() {
    return GameHandler::getInstance()->getIsMultiplayerGame();
}

DiceRules PlayerInfo::rules() {
    return GameHandler::getInstance()->getDiceRules();
}

std::string PlayerInfo::ownSeatKey() const {
    return scene->getMatchClient()->getPlayerKey();
}

void PlayerInfo::nextStep(float delaySeconds, std::function<void()> step) {
    dropStep();
    if (delaySeconds <= 0)
        return step();
    scheduleOnce(stepKey, delaySeconds, [this, step = std::move(step)] {
        if (playsThisMove())
            step();
    });
}

void PlayerInfo::beginMove() {
    dropStep();
    currentMove.clear();
    rollCounted = false;
    moveEnded = false;
}

void PlayerInfo::reopenMove() {
    if (std::exchange(moveEnded, false) && rollCounted)
        turn = turnAtRoll;
}

void PlayerInfo::resumeTurn(const std::vector<int>& history) {
    turn = {.history = history, .rolls = static_cast<int>(history.size())};
}

void PlayerInfo::setPlayerActive(bool active) {
    dropStep();
    diceLocked = !active;
    dice->hideTurnIndicator();
    showDice(active);
    if (!active)
        return StopProgressBar();

    SoundHandler::playSound("opponent_turn.mp3");
    if (playerType == COMPUTER_PLAYER)
        return nextStep(isOnline() ? pauseSeconds : 0, [this] { startRollingDice(); });
    dice->showTurnIndicator();
    if (!isOnline())
        ShowProgressBar(turnSeconds);
}

bool PlayerInfo::playsThisMove() const {
    if (moveEnded || !scene || !scene->isCurrentPlayerTurn(playerId))
        return false;
    if (!isOnline())
        return true;
    return playerId == ownSeatKey() ? !scene->getMatchClient()->is_IhaveAProxy() : isIAmCurrentP_HaveAProxy();
}

bool PlayerInfo::isIAmCurrentP_HaveAProxy() const {
    const std::string playedSeat = scene->checkRealPlayerCurrentPlayerProxy(ownSeatKey());
    const bool isProxy = scene->isCurrentPlayerTurn(playedSeat) && !scene->getMatchClient()->is_IhaveAProxy();
    return isProxy == scene->isCurrentPlayerTurn(playerId);
}

void PlayerInfo::onMoveAvailable(bool delayed) {
    if (!playsThisMove() || !isFace(currentDice))
        return;
    takeRoll(currentDice);
    diceLocked = true;

    const float delay = delayed ? pauseSeconds : 0;
    const bool forfeited = forfeitsMove(rules(), turn.history);
    const std::vector<Move*> moves = forfeited ? std::vector<Move*>() : rankedMoves();
    if (moves.empty())
        return nextStep(delay, [this, forfeited] {
            if (!forfeited && isPlayerStuck())
                ++stuckTurns;
            turn.unmovable = true;
            onNoMoveAvailable();
        });

    stuckTurns = 0;
    if (moves.size() == 1)
        return nextStep(delay, [this] { onSingleMoveAvailable(); });
    if (playerType == COMPUTER_PLAYER)
        return nextStep(isOnline() ? delay : 0, [this] { playComputerChoice(); });

    for (const Move* move : moves)
        scene->startTokenMoveAvailableAnimation(move, playerId);
    if (!isOnline())
        ShowProgressBar(turnSeconds);
}

void PlayerInfo::onTokenAnimationFinished() {
    if (!isOnline())
        PauseProgressBar();
    if (!playsThisMove())
        return;
    dropStep();
    diceLocked = true;
    moveEnded = true;
    scene->onPlayerMoveCompleted(playerId);
}

bool PlayerInfo::onPlayerMoved() {
    const bool allHome =
        scene->getPlayerHomeTokenCount(playerId) >= GameHandler::getInstance()->getPlayerTokenCount();
    if (allHome || !earnsAnotherRoll(rules(), turn, currentDice))
        return false;
    turn.killed = false;
    turn.reachedHome = false;
    return true;
}

void PlayerInfo::resetPlayerMoveParams() {
    dropStep();
    turn = {};
    StopProgressBar();
}

} // namespace zimo
