#pragma once

#include "game/rules/Seats.h"
#include "records/Winners.h"

#include <string>

// The winners record by place, counted from 1.

namespace zimo {

inline std::string placeKey(int place) {
    return "w" + std::to_string(place);
}

/// Empty while the place is open.
inline std::string seatAtPlace(const Winners& winners, int place) {
    return winners.get(placeKey(place)).AsString();
}

inline std::int64_t prizeOfPlace(const Winners& winners, int place) {
    return winners.get("c" + std::to_string(place)).AsInt64();
}

/// 0 for a seat that has none yet, and for a null record.
inline int placeOf(const Winners* winners, std::string_view seatKey) {
    for (int place = 1; winners && !seatKey.empty() && place <= maxSeats; ++place)
        if (seatAtPlace(*winners, place) == seatKey)
            return place;
    return 0;
}

} // namespace zimo
