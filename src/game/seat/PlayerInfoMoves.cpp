#include "game/seat/PlayerInfo.h"

#include "game/GameHandler.h"
#include "game/Move.h"
#include "game/board/TokensInfo.h"
#include "game/rules/MoveText.h"
#include "game/scene/GameScreen.h"

#include <algorithm>

namespace zimo {

std::vector<TokensInfo*> PlayerInfo::getAllCurrentPlayerTokenAt() const {
    std::vector<TokensInfo*> tokens;
    for (const std::string& key : tokenKeys)
        if (auto* token = key.empty() ? nullptr : scene->getChildByName<TokensInfo>(key))
            tokens.push_back(token);
    return tokens;
}

std::vector<TokensInfo*> PlayerInfo::getCurrentPlayerTokenAtId(int cell) const {
    std::vector<TokensInfo*> tokens = getAllCurrentPlayerTokenAt();
    std::erase_if(tokens, [cell](const TokensInfo* token) { return token->getFieldId() != cell; });
    return tokens;
}

std::vector<Move*> PlayerInfo::getAvailableTokenMove(const std::vector<TokensInfo*>& tokens) const {
    std::vector<Move*> moves;
    for (const TokensInfo* token : tokens)
        moves.push_back(isOnline() ? getTokenFutureDestination(token, currentDice)
                                   : getTokenFutureDestinationForLocal(token, currentDice));
    return moves;
}

Move* PlayerInfo::getTokenFutureDestination(const TokensInfo* token, int face) const {
    const Situation situation = scene->getSituation(playerId, hasCaptured);
    return make<Move>(plainCandidate(situation, token->getState(), face, leavesYard({}, face, turn.history)));
}

Move* PlayerInfo::getTokenFutureDestinationForLocal(const TokensInfo* token, int face) const {
    const Situation situation = scene->getSituation(playerId, hasCaptured);
    return make<Move>(
        tacticalCandidate(situation, token->getState(), face, leavesYard(rules(), face, turn.history)));
}

std::vector<Move*> PlayerInfo::getValidPossibleMove(std::vector<Move*> moves) const {
    std::erase_if(moves, [](const Move* move) { return move->getPriority() == PRIORITY_INVALID; });
    return moves;
}

std::vector<Move*> PlayerInfo::sortDestinationsByPriority(std::vector<Move*> moves) const {
    // Among equally good moves, that of the token which has come further goes first.
    std::ranges::stable_sort(moves, {}, [this](const Move* move) {
        const TokensInfo* token = scene->getTokenForId(move->getTokenId());
        return std::pair{move->getPriority(), token ? -token->getMovedSpaces() : 0};
    });
    return moves;
}

std::vector<Move*> PlayerInfo::rankedMoves() const {
    return sortDestinationsByPriority(
        getValidPossibleMove(getAvailableTokenMove(getAllCurrentPlayerTokenAt())));
}

void PlayerInfo::bindTokenOnTouch() {
    for (TokensInfo* token : getAllCurrentPlayerTokenAt())
        token->onTokenTapped = whileAlive(getLifetime(), [this](int cell) { moveToId(cell); });
}

void PlayerInfo::moveToId(int cell) {
    const std::vector<Move*> moves = getAvailableTokenMove(getCurrentPlayerTokenAtId(cell));
    if (!moves.empty())
        playMove(moves.front(), true);
}

void PlayerInfo::onSingleMoveAvailable() {
    const std::vector<Move*> moves = rankedMoves();
    if (!moves.empty())
        playMove(moves.front(), true);
}

void PlayerInfo::playComputerChoice() {
    const std::vector<Move*> moves = rankedMoves();
    const int count = static_cast<int>(moves.size());
    if (count > 0)
        playMove(moves[scene->shouldApplyAiBestMoveProbability(count) ? scene->getRandomMoveIndex(count) : 0],
                 false);
}

void PlayerInfo::playMove(const Move* move, bool earnsExperience) {
    const Priority priority = move->getPriority();
    if (priority == PRIORITY_INVALID || !rollCounted || !playsThisMove())
        return;
    scene->clearTokenMoveAvailableAnimation();
    movePlayerToken(move);

    // The experience is the device user's, so only the user's own seat earns it, whoever plays it.
    GameHandler* handler = GameHandler::getInstance();
    const bool notable = priority == PRIORITY_KILL || priority == PRIORITY_REACH_HOME;
    if (earnsExperience && notable && playerId == ownSeatKey() &&
        handler->getGameMode() != LOCAL_MULTIPLAYER_MODE)
        handler->addMoveExp(priority, !friendsMode);
    onTokenAnimationFinished();
}

void PlayerInfo::movePlayerToken(const Move* move) {
    const int destination = move->getDestinationFieldId();
    const bool reachesHome = move->getPriority() == PRIORITY_REACH_HOME;
    appendMoveRecord(currentMove,
                     {move->getTokenId(), move->getSourceFieldId(), destination, 1, reachesHome});
    scene->setFieldIdForToken(move->getTokenId(), destination);
    if (move->getPriority() == PRIORITY_KILL)
        moveKilledToken(destination);
    if (reachesHome)
        turn.reachedHome = true;
}

void PlayerInfo::moveKilledToken(int cell) {
    const std::vector<TokensInfo*> enemies = scene->fieldHasEnemyTokens(cell, playerId);
    if (enemies.empty() || enemies.front()->getBaseFieldId() < 0)
        return;
    const TokensInfo* victim = enemies.front();
    appendMoveRecord(currentMove, {victim->getTokenId(), cell, victim->getBaseFieldId(), 0, false});
    scene->setFieldIdForToken(victim->getTokenId(), victim->getBaseFieldId());
    turn.killed = true;
    hasCaptured = true;
}

} // namespace zimo
