/*
 * Turns draws into faces and decides what a face means for the turn. localDiceTable picks a table,
 * drawRange gives the limit for the draw and faceForDraw reads the face; the last two must be
 * given the same table and kickStarter. The stuck-turn tests tell when a roll is weighted or
 * forced, and the others judge it by the rules and the turn's history. No state is kept here.
 */
#include "game/rules/DiceRules.h"

#include <algorithm>
#include <array>
#include <span>

namespace zimo {

namespace {

constexpr int drawsPerBand = 100;
constexpr int maxRollsPerTurn = 3;
/// For this many turns a forced roll still hangs on a coin flip.
constexpr int uncertainForcedTurns = 2;

/// The face of each band of draws. A fair die has six bands; a weighted one repeats faces.
std::span<const int> bands(DiceTable table, bool kickStarter) {
    // The arrays are static because the returned span points into them.
    static constexpr std::array online{1, 2, 3, 4, 5, 6, 6, 6};
    static constexpr std::array six{1, 2, 3, 4, 5, 6, 6};
    static constexpr std::array one{6, 2, 3, 4, 5, 1, 1};
    static constexpr std::array oneAndSix{1, 1, 2, 3, 4, 6, 5, 6, 6};
    // The first six bands of `one` and `six` hold each face once. Those of `oneAndSix` repeat 1
    // and lack 5, so its fair die is taken from `six`.
    if (!kickStarter)
        return std::span(table == DiceTable::LocalOne ? one : six).first(6);
    switch (table) {
    case DiceTable::Online: return online;
    case DiceTable::LocalOne: return one;
    case DiceTable::LocalOneAndSix: return oneAndSix;
    default: return six;
    }
}

int turnsUntilForced(const DiceRules& rules) {
    return rules.stuckTurnsToKickStart + rules.kickStartTurns;
}

} // namespace

DiceTable localDiceTable(const DiceRules& rules) {
    if (rules.secondValueSpawns)
        return DiceTable::LocalOneAndSix;
    return rules.favouredFace() == 6 ? DiceTable::LocalSix : DiceTable::LocalOne;
}

int drawRange(DiceTable table, bool kickStarter) {
    return static_cast<int>(bands(table, kickStarter).size()) * drawsPerBand;
}

int faceForDraw(DiceTable table, bool kickStarter, int draw) {
    // With LocalSix weighted, the range is 700 and draw 650 falls in band 6, the second 6, so a 6
    // has 2 chances in 7. The draw must be below the range, or the index passes the last band.
    return bands(table, kickStarter)[draw / drawsPerBand];
}

bool endsStuckRun(DiceTable table, int face) {
    if (table == DiceTable::LocalOneAndSix)
        return face == 1 || face == 6;
    return face == (table == DiceTable::LocalOne ? 1 : 6);
}

bool isKickStarterDue(const DiceRules& rules, bool stuck, int stuckTurns, int rollsInGame) {
    // With the default rules, stuck turns 3 to 5 weight the die. From 6 the roll is forced, on a
    // coin flip at 6 and 7, and certain from 8.
    if (stuck && stuckTurns >= rules.stuckTurnsToKickStart && stuckTurns < turnsUntilForced(rules))
        return true;
    return rollsInGame < rules.kickStartRolls;
}

bool isForcedRollDue(const DiceRules& rules, int stuckTurns) {
    return stuckTurns >= turnsUntilForced(rules);
}

bool isSpawnCertain(const DiceRules& rules, int stuckTurns) {
    return stuckTurns >= turnsUntilForced(rules) + uncertainForcedTurns;
}

bool startsWithThree(const std::vector<int>& history, int face) {
    // The size is checked first, as begin() + 3 needs three entries. Later entries do not count.
    return history.size() >= 3 && std::count(history.begin(), history.begin() + 3, face) == 3;
}

bool leavesYard(const DiceRules& rules, int face, const std::vector<int>& history) {
    return face == rules.spawnValue || (rules.secondValueSpawns && face == rules.secondValue()) ||
           (rules.threeSixesSpawn && startsWithThree(history, 6));
}

bool forfeitsMove(const DiceRules& rules, const std::vector<int>& history) {
    return (rules.threeSpawnsSkipTurn || rules.threeSpawnsCut) &&
           startsWithThree(history, rules.favouredFace());
}

bool isCutRoll(const DiceRules& rules, const std::vector<int>& history) {
    // Narrower than forfeitsMove: with threeSpawnsSkipTurn alone the move is lost, but this stays
    // false.
    return rules.threeSpawnsCut && startsWithThree(history, rules.favouredFace());
}

bool isRollAgainFace(const DiceRules& rules, int face) {
    return face == rules.spawnValue || (rules.secondValueRollsAgain && face == rules.secondValue());
}

bool earnsAnotherRoll(const DiceRules& rules, const TurnState& turn, int face) {
    if (turn.unmovable || turn.timedOut)
        return false;
    // The limit of three rolls binds the face alone; a capture or an arrival can still earn a roll
    // below.
    if (isRollAgainFace(rules, face) && turn.rolls < maxRollsPerTurn && !isCutRoll(rules, turn.history))
        return true;
    return (turn.killed && rules.rollAgainOnKill) || (turn.reachedHome && rules.rollAgainOnHome);
}

} // namespace zimo
