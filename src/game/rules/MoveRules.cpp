/*
 * Finds where a roll takes a token and ranks the result. plainCandidate walks the token and names
 * spawns, captures and arrivals; tacticalCandidate starts from that and sends only a move left at
 * PRIORITY_NORMAL to quietMovePriority, which weighs safety, danger and chases. Results depend on
 * the arguments alone, and noCell is passed along as the sign that there is no move.
 */
#include "game/rules/MoveRules.h"

#include "game/rules/DiceRules.h"

#include <algorithm>

namespace zimo {

namespace {

constexpr int longestRoll = 6;
/// An enemy a whole six behind the destination is not feared.
constexpr int dangerRange = 5;
constexpr int strongAfterSteps = 15;

BoardFieldType kindOf(const Situation& situation, int cell) {
    return cellKind(cell, situation.starsAreSafe);
}

int enemiesOn(const Situation& situation, int cell) {
    // Counts all other seats together, so two lone tokens of different seats make a pair.
    return static_cast<int>(std::ranges::count(situation.enemyCells, cell));
}

int stepFrom(const Situation& situation, int cell, int track) {
    // A barred token passes its turn cell and keeps to the ring. A yard cell has no ring
    // neighbour, so it falls through to the track and the token can still come out.
    if (situation.barredFromHome && nextRingCell(cell) != noCell)
        return nextRingCell(cell);
    return nextCell(cell, track);
}

bool hasPrey(const Situation& situation, int cell) {
    const int enemies = enemiesOn(situation, cell);
    return enemies > 0 && kindOf(situation, cell) != SAFE && canCapture(situation, enemies);
}

bool isThreatened(const Situation& situation, int cell, int range) {
    if (kindOf(situation, cell) == SAFE)
        return false;
    // Looks behind the cell, not at it. For a token on an unsafe cell 20, an enemy on 14 is six
    // behind: found with range 6, missed with 5.
    for (int step = 0; step < range; ++step) {
        cell = previousRingCell(cell);
        if (cell == noCell)
            return false;
        if (enemiesOn(situation, cell) > 0)
            return true;
    }
    return false;
}

Priority quietMovePriority(const Situation& situation, const TokenState& token, int face, int destination) {
    const bool reachesSafety = kindOf(situation, destination) == SAFE;
    if (reachesSafety && isStrongToken(token))
        return PRIORITY_SAFE_STRONG;
    // Asks about the cell the token stands on now, so an escape is chosen even when the
    // destination is in danger too.
    if (!isOutOfReach(situation, token))
        return PRIORITY_ESCAPE;
    const bool chases = endsInChase(situation, token, face);
    const bool dangerous = endsInDanger(situation, token, face);
    // A SAFE destination never counts as dangerous, so a chase from one gives PRIORITY_CHASE,
    // ahead of the PRIORITY_SAFE test below.
    if (chases)
        return dangerous ? PRIORITY_CHASE_DANGEROUS : PRIORITY_CHASE;
    if (reachesSafety)
        return PRIORITY_SAFE;
    return dangerous ? PRIORITY_DANGEROUS : PRIORITY_NORMAL;
}

} // namespace

int walk(const Situation& situation, const TokenState& token, int steps) {
    int cell = steps >= 1 && isOnBoard(token.cell) ? token.cell : noCell;
    // The roll must fit the track: two cells short of the final cell, a 3 gives noCell.
    for (int step = 0; step < steps && cell != noCell; ++step)
        cell = stepFrom(situation, cell, token.track);
    return cell;
}

bool canCapture(const Situation& situation, int enemyCount) {
    return !situation.pairsAreSafe || enemyCount < 2;
}

bool isStrongToken(const TokenState& token) {
    return token.movedSpaces > strongAfterSteps;
}

bool isOutOfReach(const Situation& situation, const TokenState& token) {
    return isOnBoard(token.cell) && !isThreatened(situation, token.cell, longestRoll);
}

bool endsInDanger(const Situation& situation, const TokenState& token, int face) {
    const int destination = walk(situation, token, face);
    return destination != noCell && isThreatened(situation, destination, dangerRange);
}

bool endsInChase(const Situation& situation, const TokenState& token, int face) {
    int cell = walk(situation, token, face);
    // A destination of noCell skips the loop. From destination 30 it looks at 31 to 36.
    for (int step = 0; step < longestRoll && cell != noCell; ++step) {
        cell = stepFrom(situation, cell, token.track);
        if (cell != noCell && hasPrey(situation, cell))
            return true;
    }
    return false;
}

Candidate plainCandidate(const Situation& situation, const TokenState& token, int face, bool spawns) {
    const bool inYard = isYardCell(token.cell);
    if (!isFace(face) || (inYard && !spawns))
        return {token.id};
    // Leaving the yard is a single step to the start cell, whatever the face.
    const int steps = inYard ? 1 : face;
    const int destination = walk(situation, token, steps);
    if (destination == noCell)
        return {token.id};

    Priority priority = PRIORITY_NORMAL;
    if (inYard)
        priority = PRIORITY_SPAWN;
    else if (hasPrey(situation, destination))
        priority = PRIORITY_KILL;
    else if (kindOf(situation, destination) == HOME)
        priority = PRIORITY_REACH_HOME;
    return {token.id, token.cell, destination, steps, priority};
}

Candidate tacticalCandidate(const Situation& situation, const TokenState& token, int face, bool spawns) {
    Candidate candidate = plainCandidate(situation, token, face, spawns);
    // Spawns and impossible moves have other priorities, so here `to` is a real cell and the face
    // equals the steps walked.
    if (candidate.priority == PRIORITY_NORMAL)
        candidate.priority = quietMovePriority(situation, token, face, candidate.to);
    return candidate;
}

} // namespace zimo
