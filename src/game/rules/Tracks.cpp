/*
 * Tells what a cell is and which cell comes before or after it. nextCell and previousCell answer
 * for one seat's track, while the ring versions compare tracks and take the answer they share.
 * pathBetween strings single steps together. noCell means that there is no neighbour, which also
 * ends a path.
 */
#include "game/rules/Tracks.h"

#include <algorithm>

namespace zimo {

namespace {

/// The ring's last two cells are not numbered in a row.
constexpr int ringCellBeforeLast = 51;
constexpr int lastRingCell = 58;
constexpr int firstRingCell = 1;
constexpr int yardCellsPerTrack = 4;

const Track& trackAt(int index) {
    // An index outside the table, negative ones included, gives the last track.
    return index >= 0 && index < std::ssize(tracks) ? tracks[index] : tracks.back();
}

bool isOnSomeTrack(int cell, int Track::*role) {
    return std::ranges::any_of(tracks, [&](const Track& track) { return track.*role == cell; });
}

/// At most one track disagrees about a neighbour, so any two that agree are right.
int sharedNeighbour(int cell, int (*neighbour)(int, int)) {
    // On track 0's turn cell, track 0 answers with its column and track 1 with the ring, so track
    // 2 decides.
    const int first = neighbour(cell, 0);
    return first == neighbour(cell, 1) ? first : neighbour(cell, 2);
}

} // namespace

BoardFieldType cellKind(int cell, bool starsAreSafe) {
    if (isYardCell(cell))
        return BASE;
    if (isOnSomeTrack(cell, &Track::finalCell))
        return HOME;
    const bool safeStar = starsAreSafe && std::ranges::count(starCells, cell) > 0;
    // Start cells stay safe even when stars do not count, whichever seat they belong to.
    return safeStar || isOnSomeTrack(cell, &Track::startCell) ? SAFE : NORMAL;
}

int nextCell(int cell, int track) {
    const Track& own = trackAt(track);
    if (isYardCell(cell)) {
        const int slot = cell - own.firstYardCell;
        return slot >= 0 && slot < yardCellsPerTrack ? own.startCell : noCell;
    }
    if (isOnSomeTrack(cell, &Track::finalCell))
        return noCell;
    // Tested before the ring's jump from 51 to 58, so that a track turning at 51 would enter its
    // column instead.
    if (cell == own.turnCell)
        return own.firstColumnCell;
    if (cell == ringCellBeforeLast)
        return lastRingCell;
    return cell == lastRingCell ? firstRingCell : cell + 1;
}

int previousCell(int cell, int track) {
    if (isYardCell(cell) || isOnSomeTrack(cell, &Track::finalCell) || cell == trackAt(track).startCell)
        return noCell;
    if (cell == firstRingCell)
        return lastRingCell;
    return cell == lastRingCell ? ringCellBeforeLast : cell - 1;
}

int nextRingCell(int cell) {
    return sharedNeighbour(cell, nextCell);
}

int previousRingCell(int cell) {
    return sharedNeighbour(cell, previousCell);
}

std::vector<int> pathBetween(int from, int to, bool forward, int track) {
    std::vector<int> path;
    // `from` is left out and `to` is included: 2 to 5 forward gives 3, 4, 5. If `to` is never met,
    // as when walking back from the ring towards a yard cell, the path runs on to the track's end,
    // here its start cell. The empty-path test lets the walk begin even when both ends are equal.
    for (int cell = from; isOnBoard(cell) && (path.empty() || cell != to);) {
        cell = forward ? nextCell(cell, track) : previousCell(cell, track);
        if (isOnBoard(cell))
            path.push_back(cell);
    }
    return path;
}

} // namespace zimo
