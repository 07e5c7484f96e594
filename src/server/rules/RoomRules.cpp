/*
 * Judges a change to a room by comparing the whole record before and after. `mayChangeRoom`
 * settles unchanged, new, closed and deleted rooms first, and what remains must be a join, a leave
 * or a start. Each of those checks its own conditions and then calls `changesOnly`, so that a
 * permitted step cannot carry other edits with it.
 */
#include "server/rules/RoomRules.h"

#include "server/matches/Match.h"

namespace server {
namespace {

/// Devices write every field of a room, and fill those of free seats with these.
bool isBlank(const Value& value) {
    return value.isNull() || value == "" || value == -1;
}

bool isSeatKey(const std::string& key, Seat seat) {
    const std::string p = seatKey(seat);
    return key == p || key == p + 'n' || key == p + 'a' || key == p + 's' || key == numbered("c", seat) ||
           key == numbered("v", seat);
}

bool isSeatField(const std::string& key, const Value& value, Seat seat) {
    return isSeatKey(key, seat) && (key == numbered("v", seat) ? value.isInt() : isShortText(value));
}

// A blank must also suit its field: -1 passes for the whole-number field of a seat, but an empty
// string does not. Null passes for any key, and is all that passes for a key of no seat.
bool isBlankSeatField(const std::string& key, const Value& value) {
    for (Seat seat = 0; seat < maxSeats; ++seat) {
        if (isSeatField(key, value, seat))
            return isBlank(value);
    }
    return value.isNull();
}

/// Whether only fields that are `allowed` change, not counting blanks that stay blank.
template <typename Predicate>
bool changesOnly(const Value& before, const Value& after, Predicate allowed) {
    return everyChange(before, after, [&](const std::string& key) {
        // Both sides must be blank, so a null may become an empty string, but this exception never
        // lets a filled field be cleared.
        return allowed(key) || (isBlank(before[key]) && isBlankSeatField(key, after[key]));
    });
}

bool creates(const std::string& uid, const Value& room) {
    // Against a null record every field counts as changed, so the creator can fill only the room's
    // own fields and seat 0. Other seats must be blank.
    return room["c"] == uid && room["p1"] == uid && room["s"] == RoomOpen && room["b"].isInt() &&
           roomSeats(room) > 0 && changesOnly(Value(), room, [&](const std::string& key) {
               return key == "c" || key == "s" || key == "b" || key == "n" || isSeatField(key, room[key], 0);
           });
}

bool joins(const std::string& uid, const Value& before, const Value& after) {
    std::optional<Seat> taken;
    for (Seat seat = 0; seat < roomSeats(before); ++seat) {
        const std::string key = seatKey(seat);
        if (before[key] == uid)
            return false;
        // If the user writes itself into free seats 1 and 2, `taken` ends as 2, and the change to
        // seat 1 then fails `changesOnly`. So one join takes one seat.
        if (isBlank(before[key]) && after[key] == uid)
            taken = seat;
    }
    return taken && changesOnly(before, after,
                                [&](const std::string& key) { return isSeatField(key, after[key], *taken); });
}

/// A guest empties its own seat, and nothing else. The creator closes the room instead.
bool leaves(const std::string& uid, const Value& before, const Value& after) {
    // Starts at 1, since seat 0 is the creator's.
    for (Seat seat = 1; seat < roomSeats(before); ++seat) {
        if (before[seatKey(seat)] == uid)
            return before["c"] != uid && isBlank(after[seatKey(seat)]) &&
                   changesOnly(before, after, [&](const std::string& key) {
                       return isSeatKey(key, seat) && isBlank(after[key]);
                   });
    }
    return false;
}

bool starts(const std::string& uid, const Value& before, const Value& after) {
    // Only seats within the room's size must be filled: with three, seats 0 to 2.
    for (Seat seat = 0; seat < roomSeats(before); ++seat) {
        if (before[seatKey(seat)].asString().empty())
            return false;
    }
    return before["c"] == uid && after["s"] == RoomStarted &&
           changesOnly(before, after, [](const std::string& key) { return key == "s"; });
}

} // namespace

int roomSeats(const Value& room) {
    const int64_t seats = room["n"].asInt();
    return seats >= 2 && seats <= maxSeats ? static_cast<int>(seats) : 0;
}

bool mayChangeRoom(const std::string& uid, const Value& before, const Value& after) {
    if (before == after)
        return true;
    if (before.isNull())
        return creates(uid, after);
    // Precedes the deletion test, so a started room cannot be deleted through this rule even by
    // its creator.
    if (before["s"] != RoomOpen || roomSeats(before) == 0)
        return false;
    if (after.isNull())
        return before["c"] == uid;
    return joins(uid, before, after) || leaves(uid, before, after) || starts(uid, before, after);
}

} // namespace server
