#pragma once

#include <array>
#include <string>
#include <vector>

// The standard rules of Zimo, written down a second time. It shares no code with the game, so that a fault
// there cannot hide here. Seats count from 0.

namespace test {

/// The cell of each token, four to a seat; -1 where there is no such token.
using Cells = std::array<int, 16>;

Cells startingCells(int seatCount);
bool hasFinished(const Cells& cells, int seat, int seatCount);
/// Each position that the roll allows; empty when it allows none. A landing where two other seats have
/// tokens gives one position for each of them.
std::vector<Cells> legalOutcomes(const Cells& cells, int seat, int seatCount, int face);

/// Follows one game from its start, move by move.
struct Referee {
    explicit Referee(int seats) : seatCount(seats), cells(startingCells(seats)) {}

    /// Takes the position after `seat` rolled `face`. Returns what is wrong with it, or the empty text.
    std::string judge(int seat, int face, const Cells& after);

    int seatCount;
    Cells cells;
    int seatToMove = 0;
    /// The faces of the turn so far.
    std::vector<int> rolls;
    std::vector<int> finishingOrder;
};

} // namespace test
