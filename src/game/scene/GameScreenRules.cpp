/*
 * Answers questions about tokens and moves by putting the board into a Situation and passing it,
 * with a token's state, to the rule functions. Two sources feed the answers: enemy cells come from
 * the tokens themselves, while the counts for base and home come from the move record, so the two
 * can differ until the record has been applied. The last two functions let a computer seat pick at
 * random at the lower strengths.
 */
#include "game/scene/GameScreen.h"

#include "game/GameHandler.h"
#include "game/board/TokensInfo.h"
#include "game/seat/PlayerInfo.h"
#include "records/Moves.h"
#include "ui/Random.h"
#include "ui/Storage.h"

#include <algorithm>

namespace zimo {

namespace {

/// How often, in percent, a computer of the stored strength moves at random.
int blunderPercent() {
    switch (Storage::getGameState()) {
    case 1: return 30;
    case 2: return 15;
    default: return 0;
    }
}

// An off-board cell has no field and matches no kind; the check also comes before the narrowing to
// int.
bool isCellOfKind(std::int64_t cell, BoardFieldType kind) {
    const BoardField* field =
        isOnBoard(cell) ? GameHandler::getInstance()->getFieldWithId(static_cast<int>(cell)) : nullptr;
    return field && field->getBoardFieldType() == kind;
}

} // namespace

Situation GameScreen::getSituation(std::string_view seatKey, bool hasCaptured) const {
    // The first star cell speaks for all of them. Home is barred only while mustKill is set and
    // the seat has not captured.
    Situation situation{.starsAreSafe = isCellOfKind(starCells[0], SAFE),
                        .barredFromHome = mustKill && !hasCaptured};
    for (const PlayerInfo* panel : seats)
        if (panel->getPlayerId() != seatKey)
            for (const TokensInfo* token : panel->getAllCurrentPlayerTokenAt())
                situation.enemyCells.push_back(token->getFieldId());
    return situation;
}

std::vector<TokensInfo*> GameScreen::fieldHasEnemyTokens(int cell, std::string_view seatKey) const {
    std::vector<TokensInfo*> enemies;
    for (const PlayerInfo* panel : seats)
        if (panel->getPlayerId() != seatKey)
            std::ranges::copy(panel->getCurrentPlayerTokenAtId(cell), std::back_inserter(enemies));
    return enemies;
}

int GameScreen::getPlayerTokenCountForFieldType(std::string_view seatKey, BoardFieldType kind) const {
    const Seat* seat = findSeat(seatKey);
    // Without a record, or for a key that names no seat, the count is 0.
    if (!moves || !seat)
        return 0;
    return static_cast<int>(std::ranges::count_if(
        seat->tokenKeys, [&](const char* key) { return isCellOfKind(moves->get(key).AsInt64(), kind); }));
}

int GameScreen::getPlayerBaseTokenCount(std::string_view seatKey) const {
    return getPlayerTokenCountForFieldType(seatKey, BASE);
}

int GameScreen::getPlayerHomeTokenCount(std::string_view seatKey) const {
    return getPlayerTokenCountForFieldType(seatKey, HOME);
}

bool GameScreen::canCutEnemyTokens(const std::vector<TokensInfo*>& enemies) const {
    // An empty key leaves out no named seat. Of the enemies, just their number is passed on.
    return canCapture(getSituation({}, true), static_cast<int>(enemies.size()));
}

bool GameScreen::isStrong(const TokensInfo* token) const {
    return isStrongToken(token->getState());
}

bool GameScreen::isSafe(const TokensInfo* token, std::string_view seatKey) const {
    return isOutOfReach(getSituation(seatKey, true), token->getState());
}

int GameScreen::getPossibleNextFieldIdForRolledValue(int face, const TokensInfo* token,
                                                     bool hasCaptured) const {
    return walk(getSituation({}, hasCaptured), token->getState(), face);
}

bool GameScreen::canAlmostCut(int face, const TokensInfo* token, bool hasCaptured,
                              std::string_view seatKey) const {
    return endsInChase(getSituation(seatKey, hasCaptured), token->getState(), face);
}

bool GameScreen::isDangerousMove(int face, const TokensInfo* token, bool hasCaptured,
                                 std::string_view seatKey) const {
    return endsInDanger(getSituation(seatKey, hasCaptured), token->getState(), face);
}

bool GameScreen::shouldApplyAiBestMoveProbability(int candidateCount) const {
    return candidateCount > 1 && blunderPercent() > 0;
}

int GameScreen::getRandomMoveIndex(int candidateCount) const {
    // Index 0 is the fallback. At 30 percent a draw of 70 to 99 picks at random, and that pick may
    // be 0 too: with three candidates another move comes up about 20 times in 100.
    return Random::nextInt(100) >= 100 - blunderPercent() ? Random::nextInt(candidateCount) : 0;
}

} // namespace zimo
