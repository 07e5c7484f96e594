/*
 * Does the board's arithmetic and looks up seats in a match's record. Each seat has a track of
 * yard, start and home cells, and `stepsTo` turns a cell into the steps walked along that track;
 * `distanceTravelled` adds these up and `isAllHome` compares the sum with the largest possible.
 */
#include "server/matches/Match.h"

#include <algorithm>

namespace server {
namespace {

// Four letters for each seat in turn: seat 1, token 2 is index 6, "k". The letters m, t and u are
// left out because the move node uses them for other values.
constexpr std::string_view tokenKeys = "efghijklnopqrsvw";

struct Track {
    int firstYardCell;
    int startCell;
    int firstHomeCell;
};

constexpr std::array<Track, maxSeats> tracks{{{77, 1, 52}, {81, 14, 59}, {85, 27, 65}, {89, 40, 71}}};

// The ring runs 1, 2, …, 51, 58. A token walks all of it but the cell behind its start.
constexpr int ringCells = 52;
constexpr int lastRingCell = 58;
constexpr int homeCells = 6;
constexpr int stepsToFinalCell = ringCells - 1 + homeCells;

/// Two players sit opposite each other.
const Track& trackOf(Seat seat, int seatCount) {
    // With two players, seat 1 takes the third track, so its tokens start at cell 27 and wait in
    // the yard from cell 85.
    return tracks[seatCount == 2 ? seat * 2 : seat];
}

int stepsTo(int64_t cell, const Track& track) {
    if (cell >= track.firstHomeCell && cell < track.firstHomeCell + homeCells)
        return ringCells + static_cast<int>(cell) - track.firstHomeCell;
    // Yard cells, another seat's home cells and the -1 of an unused token all count as no steps.
    if (cell != lastRingCell && (cell < 1 || cell >= ringCells))
        return 0;
    const int placeOnRing = std::min(static_cast<int>(cell), ringCells);
    // Cell 58 counts as place 52. For the track that starts at 14, cell 14 gives 1 step, cell 58
    // gives 39 and cell 1 gives 40, so the count runs on across the ring's seam.
    return (placeOnRing - track.startCell + ringCells) % ringCells + 1;
}

} // namespace

std::string tokenKey(Seat seat, int token) {
    return {tokenKeys[seat * tokensPerSeat + token]};
}

bool isTokenKey(std::string_view key) {
    return key.size() == 1 && tokenKeys.find(key) != std::string_view::npos;
}

int yardCell(Seat seat, int seatCount, int token) {
    return trackOf(seat, seatCount).firstYardCell + token;
}

int Match::seatCount() const {
    return std::min(static_cast<int>(record["O"]["P"].asMap().size()), maxSeats);
}

std::optional<Seat> Match::seatOfUser(const std::string& uid) const {
    const Value& others = record["O"];
    for (Seat seat = 0; seat < maxSeats; ++seat) {
        const char key[] = {'u', static_cast<char>('1' + seat)};
        // Computer seats are stored with an empty uid, so an empty `uid` can match one of them;
        // callers need a real one.
        if (others[{key, 2}].asString() == uid)
            return seat;
    }
    return std::nullopt;
}

std::optional<Seat> Match::seatNamed(std::string_view key) const {
    // The keys of seats are "p1" to "p4".
    if (key.size() != 2 || key[0] != 'p' || key[1] < '1' || key[1] >= '1' + seatCount())
        return std::nullopt;
    return key[1] - '1';
}

int Match::distanceTravelled(Seat seat) const {
    int steps = 0;
    for (int token = 0; token < tokensPerSeat; ++token)
        steps += stepsTo(record["M"][tokenKey(seat, token)].asInt(), trackOf(seat, seatCount()));
    return steps;
}

bool Match::isAllHome(Seat seat) const {
    // One token reaches 57 steps at most, so a sum of 228 means that all four stand on the final
    // cell.
    return distanceTravelled(seat) == tokensPerSeat * stepsToFinalCell;
}

} // namespace server
