#pragma once

#include "support/Harness.h"
#include "support/Referee.h"

#include <random>

namespace zimo {
class GameScreen;
}

namespace test {

/// The game in the running scene; null when there is none.
zimo::GameScreen* runningGame();
/// The cells that the game's move record holds.
Cells recordedCells(const zimo::GameScreen& game);
/// The cells that the tokens are drawn on: -1 for a token that does not exist, 0 for one between cells.
Cells drawnCells(const zimo::GameScreen& game);

/// Plays the device's human seats as a person does: it looks at the screen and taps.
class TapPlayer {
public:
    /// The seed decides its choices, and has no effect on the dice.
    explicit TapPlayer(unsigned seed = 1) : random(seed) {}

    /// Where to tap now: on the die that an arrow points at, or on one of the ringed tokens.
    std::optional<engine::Vec2> nextTap();
    /// Taps if there is something to tap, and else steps one frame.
    void play(Harness& device);

private:
    std::mt19937 random;
};

} // namespace test
