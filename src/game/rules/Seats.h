#pragma once

#include "game/rules/Tracks.h"

#include <array>
#include <string_view>

namespace zimo {

inline constexpr int maxSeats = 4;
inline constexpr int tokensPerSeat = 4;
/// Token ids run from 1 to this, seat by seat.
inline constexpr int maxTokenId = maxSeats * tokensPerSeat;

/// What a seat is called in the records.
struct Seat {
    int index;
    const char* key;
    std::array<const char*, tokensPerSeat> tokenKeys;
    const char* chatNode;
    const char* stateNode;

    /// Two players sit opposite each other.
    constexpr PlayerPosition corner(int seatCount) const {
        return seatCount == 2 && index == 1 ? TOP_RIGHT : static_cast<PlayerPosition>(index);
    }
    /// `slot` counts the seat's tokens from 0.
    constexpr int yardCell(int slot, int seatCount) const {
        return tracks[corner(seatCount)].firstYardCell + slot;
    }
    constexpr int tokenId(int slot) const { return index * tokensPerSeat + slot + 1; }
};

inline constexpr std::array<Seat, maxSeats> seatTable{{
    {0, "p1", {"e", "f", "g", "h"}, "m1", "s1"},
    {1, "p2", {"i", "j", "k", "l"}, "m2", "s2"},
    {2, "p3", {"n", "o", "p", "q"}, "m3", "s3"},
    {3, "p4", {"r", "s", "v", "w"}, "m4", "s4"},
}};

/// Null for a key that names no seat.
constexpr const Seat* findSeat(std::string_view key) {
    for (const Seat& seat : seatTable)
        if (key == seat.key)
            return &seat;
    return nullptr;
}

/// The key of a token's cell in the move record; empty for an id that names no token.
constexpr std::string_view tokenKey(int tokenId) {
    if (tokenId < 1 || tokenId > maxTokenId)
        return {};
    return seatTable[(tokenId - 1) / tokensPerSeat].tokenKeys[(tokenId - 1) % tokensPerSeat];
}

} // namespace zimo
