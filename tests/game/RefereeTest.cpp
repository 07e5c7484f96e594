#include "support/Referee.h"

#include <gtest/gtest.h>

using namespace test;

namespace {

// The referee judges every whole game and match, so a rule it gets wrong fails good games, or passes bad
// ones.

/// Four seats: the first token of seat 0 stands on 31 with two of seat 2, and seat 1 has a token 4 behind.
Cells crowdedCell() {
    Cells cells = startingCells(4);
    cells[0] = 31;
    cells[4] = 27;
    cells[10] = cells[11] = 31;
    return cells;
}

struct Landing {
    const char* what;
    /// The tokens sent back to their yards.
    std::vector<int> captured;
    bool legal;
};

TEST(Referee, ALandingSendsBackOneTokenOfAnotherSeat) {
    const Landing landings[] = {
        {"seat 0's token", {0}, true},
        {"seat 2's first token", {10}, true},
        {"seat 2's second token", {11}, false},
        {"nothing", {}, false},
        {"a token of each seat", {0, 10}, false},
        {"both tokens of seat 2", {10, 11}, false},
    };
    for (const Landing& landing : landings) {
        SCOPED_TRACE(landing.what);
        Referee referee(4);
        referee.cells = crowdedCell();
        referee.seatToMove = 1;
        Cells after = referee.cells;
        after[4] = 31;
        const Cells yard = startingCells(4);
        for (const int token : landing.captured)
            after[token] = yard[token];
        EXPECT_EQ(referee.judge(1, 4, after).empty(), landing.legal);
        // A capture earns another roll.
        if (landing.legal) {
            EXPECT_EQ(referee.seatToMove, 1);
        }
    }
}

} // namespace
