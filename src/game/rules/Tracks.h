#pragma once

#include "game/rules/Types.h"

#include <array>
#include <cstdint>
#include <vector>

// The board's 92 cells and the ways along them. The ring runs 1, 2, ... 51, 58 and back to 1.

namespace zimo {

inline constexpr int noCell = -1;
inline constexpr int lastCell = 92;
inline constexpr std::array starCells{9, 22, 35, 48};

/// One corner's way: out of the yard, once round the ring, and up its home column.
struct Track {
    int firstYardCell;
    int startCell;
    int turnCell;
    int firstColumnCell;
    int finalCell;
};

inline constexpr std::array<Track, 4> tracks{{
    {77, 1, 51, 52, 57},
    {81, 14, 12, 59, 64},
    {85, 27, 25, 65, 70},
    {89, 40, 38, 71, 76},
}};

constexpr bool isOnBoard(std::int64_t cell) {
    return cell >= 1 && cell <= lastCell;
}

constexpr bool isYardCell(int cell) {
    return cell >= tracks[0].firstYardCell && cell <= lastCell;
}

BoardFieldType cellKind(int cell, bool starsAreSafe);

/// `noCell` after a final cell and in another track's yard. An unknown track counts as the last.
int nextCell(int cell, int track);
/// `noCell` in a yard, on a final cell and on the track's start cell. Behind a home column lies the cell
/// with the next lower number, not the turn cell.
int previousCell(int cell, int track);

/// The neighbours that the tracks share: on round the ring, and where an attacker would come from.
int nextRingCell(int cell);
int previousRingCell(int cell);

/// The cells after `from` up to `to`, or as far as the track leads.
std::vector<int> pathBetween(int from, int to, bool forward, int track);

} // namespace zimo
