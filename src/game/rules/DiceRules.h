#pragma once

#include <vector>

namespace zimo {

constexpr bool isFace(int value) {
    return value >= 1 && value <= 6;
}

/// What the die means in one game. The defaults are the rules of online play.
struct DiceRules {
    /// The face that brings a token out of the yard.
    int spawnValue = 6;
    /// The other of 1 and 6 also brings a token out; it also earns another roll.
    bool secondValueSpawns = false;
    bool secondValueRollsAgain = false;
    /// Three spawn values in a row end the turn; the second switch does too, and takes the extra roll.
    bool threeSpawnsSkipTurn = true;
    bool threeSpawnsCut = false;
    bool threeSixesSpawn = false;
    bool rollAgainOnKill = true;
    bool rollAgainOnHome = true;
    /// A seat's first rolls favour the spawn value, and so do those of a seat that has been stuck in the
    /// yard for `stuckTurnsToKickStart` turns, for `kickStartTurns` turns. After that the roll is forced.
    int kickStartRolls = 5;
    int stuckTurnsToKickStart = 3;
    int kickStartTurns = 3;

    int secondValue() const { return spawnValue == 6 ? 1 : 6; }
    /// The face that the weighted dice favour.
    int favouredFace() const { return spawnValue == 6 ? 6 : 1; }
};

/// What has happened in a turn, which lasts until the dice pass on.
struct TurnState {
    std::vector<int> history;
    int rolls = 0;
    bool unmovable = false;
    bool killed = false;
    bool reachedHome = false;
    bool timedOut = false;
};

enum class DiceTable { Online, LocalSix, LocalOne, LocalOneAndSix };

DiceTable localDiceTable(const DiceRules& rules);
/// A roll draws a number from 0 to below this range; `faceForDraw` gives its face.
int drawRange(DiceTable table, bool kickStarter);
int faceForDraw(DiceTable table, bool kickStarter, int draw);
/// Whether the face is one that leaves the yard under this table.
bool endsStuckRun(DiceTable table, int face);

bool isKickStarterDue(const DiceRules& rules, bool stuck, int stuckTurns, int rollsInGame);
bool isForcedRollDue(const DiceRules& rules, int stuckTurns);
/// Whether a forced roll no longer depends on a coin flip.
bool isSpawnCertain(const DiceRules& rules, int stuckTurns);

bool startsWithThree(const std::vector<int>& history, int face);
bool leavesYard(const DiceRules& rules, int face, const std::vector<int>& history);
bool forfeitsMove(const DiceRules& rules, const std::vector<int>& history);
bool isCutRoll(const DiceRules& rules, const std::vector<int>& history);
bool isRollAgainFace(const DiceRules& rules, int face);
/// For a seat that still has a token to bring home.
bool earnsAnotherRoll(const DiceRules& rules, const TurnState& turn, int face);

} // namespace zimo
