#include "game/seat/PlayerInfo.h"

#include "game/GameHandler.h"
#include "game/board/TokensInfo.h"
#include "game/scene/GameScreen.h"
#include "game/seat/Dice.h"
#include "online/RealTimeMultiplayer.h"
#include "records/Moves.h"
#include "ui/Random.h"

#include <algorithm>

namespace zimo {

namespace {

constexpr float computerRollDelaySeconds = 0.5f;

} // namespace

void PlayerInfo::startRollingDice() {
    if (diceLocked || !playsThisMove() || !canRollDice())
        return;
    // A roll that never reached the match is shown and sent again, with the same face.
    if (!rollCounted) {
        if (shouldDoKickStarterRoll())
            kickStarterDiceRoll();
        else if (shouldDoForcedRoll())
            forcedRoll();
        else
            normalDiceRoll();
    }
    takeRoll(currentDice);
    diceLocked = true;

    const bool hesitates = !isOnline() && playerType == COMPUTER_PLAYER;
    nextStep(hesitates ? computerRollDelaySeconds : 0, [this] { rollDice(); });
    if (!isOnline())
        PauseProgressBar();
}

void PlayerInfo::takeRoll(int face) {
    currentDice = face;
    if (!std::exchange(rollCounted, true)) {
        ++rollsInGame;
        ++turn.rolls;
        turn.history.push_back(currentDice);
    } else if (!turn.history.empty()) {
        turn.history.back() = currentDice;
    }
    turnAtRoll = turn;
}

void PlayerInfo::startRollDiceMultiplayerAI() {
    if (!isOnline() || !playsThisMove() || isScheduled(stepKey) || dice->isRolling())
        return;
    const std::int64_t moveCount = scene->getMoves()->getC();
    if (scene->getDiceRolledAtTurn() == moveCount) {
        takeRoll(scene->getCurrentDice());
        onMoveAvailable(true);
    } else if (scene->getDiceRolledAtTurn() < moveCount) {
        diceLocked = false;
        startRollingDice();
    }
}

bool PlayerInfo::canRollDice() const {
    return std::ranges::none_of(getAllCurrentPlayerTokenAt(), &TokensInfo::getCanMove);
}

bool PlayerInfo::isPlayerStuck() const {
    return scene->getPlayerHomeTokenCount(playerId) + scene->getPlayerBaseTokenCount(playerId) ==
           GameHandler::getInstance()->getPlayerTokenCount();
}

bool PlayerInfo::shouldDoKickStarterRoll() const {
    if (!isOnline() && playerType != HUMAN_PLAYER && !Random::nextBoolean())
        return false;
    return isKickStarterDue(rules(), isPlayerStuck(), stuckTurns, rollsInGame);
}

bool PlayerInfo::shouldDoForcedRoll() const {
    return (isOnline() || playerType == HUMAN_PLAYER) && isForcedRollDue(rules(), stuckTurns);
}

void PlayerInfo::forcedRoll() {
    const bool spawns = Random::nextBoolean() || isSpawnCertain(rules(), stuckTurns);
    currentDice = spawns ? rules().spawnValue : getRandomDice(true);
}

int PlayerInfo::getRandomDice(bool kickStarter) {
    return isOnline() ? getRandomDiceForMultiPlayer(kickStarter) : getRandomDiceForLocal(kickStarter);
}

int PlayerInfo::getRandomDiceForLocal(bool kickStarter) {
    return drawFace(localDiceTable(rules()), kickStarter);
}

int PlayerInfo::getRandomDiceForMultiPlayer(bool kickStarter) {
    return drawFace(DiceTable::Online, kickStarter);
}

int PlayerInfo::drawFace(DiceTable table, bool kickStarter) {
    const int face = faceForDraw(table, kickStarter, Random::nextInt(drawRange(table, kickStarter)));
    if (endsStuckRun(table, face))
        stuckTurns = 0;
    return face;
}

void PlayerInfo::rollDice() {
    dice->hideTurnIndicator();
    dice->setCurrentDice(currentDice);
    dice->startDiceAnimation();
}

void PlayerInfo::rollMultiplayerDice(bool shown) {
    dice->setVisible(shown);
    if (shown)
        rollDice();
}

void PlayerInfo::onDiceAnimationCompleted() {
    if (!rollCounted || !playsThisMove())
        return;
    if (isOnline()) {
        // The move goes on when the roll comes back from the match.
        submitDice();
    } else {
        scene->setCurrentDice(currentDice);
        onMoveAvailable(true);
    }
}

void PlayerInfo::submitDice() {
    scene->getMatchClient()->onDiceRoll(currentDice);
}

void PlayerInfo::submitDiceForProxy() {
    kickStarterDiceRoll();
    scene->getMatchClient()->onDiceRollProxy(currentDice);
}

} // namespace zimo
