#pragma once

#include "game/rules/Tracks.h"

#include <vector>

// Where a token may go, and how good that is.

namespace zimo {

struct TokenState {
    int id = -1;
    int cell = noCell;
    int track = 0;
    int movedSpaces = 0;
};

/// The board as one seat sees it.
struct Situation {
    /// One entry for each token of another seat.
    std::vector<int> enemyCells;
    bool starsAreSafe = true;
    /// The seat must capture before it may enter its home column, and has not yet.
    bool barredFromHome = false;
    /// Two or more enemies on one cell cannot be captured.
    bool pairsAreSafe = false;
};

/// One token's move. Only the token id is set when it has none.
struct Candidate {
    int tokenId = -1;
    int from = noCell;
    int to = noCell;
    int steps = -1;
    Priority priority = PRIORITY_INVALID;
};

/// The cell that many steps ahead; `noCell` when the track ends before it.
int walk(const Situation& situation, const TokenState& token, int steps);

bool canCapture(const Situation& situation, int enemyCount);
/// Whether the token has come far enough to be worth protecting.
bool isStrongToken(const TokenState& token);
bool isOutOfReach(const Situation& situation, const TokenState& token);
/// Whether the move ends with an enemy close behind; with an enemy close ahead.
bool endsInDanger(const Situation& situation, const TokenState& token, int face);
bool endsInChase(const Situation& situation, const TokenState& token, int face);

/// The move ranked as a spawn, a capture, an arrival or none of these.
/// `spawns` says whether this roll brings a token out of the yard.
Candidate plainCandidate(const Situation& situation, const TokenState& token, int face, bool spawns);
/// The move ranked on the whole scale.
Candidate tacticalCandidate(const Situation& situation, const TokenState& token, int face, bool spawns);

} // namespace zimo
