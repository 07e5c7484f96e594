#pragma once

#include "server/data/Record.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// Seats count from 0 here, and from 1 in keys: seat 0 is "p1".
using Seat = int;
constexpr int maxSeats = 4;
constexpr int tokensPerSeat = 4;
constexpr int lastCell = 92;

/// Names, avatars, countries and chat texts.
constexpr size_t maxTextBytes = 256;

enum MatchState { MatchStarted = 2, MatchCancelled = 3, MatchOver = 4 };
enum SeatStatus { SeatActive = 1, SeatLeft = 3, SeatFinished = 4 };
enum BotFlag { PlayedByPerson = -1, PlayedByComputer = 1 };

/// `numbered("av", 2)` is "av3".
inline std::string numbered(std::string_view prefix, int index) {
    return std::string(prefix) + static_cast<char>('1' + index);
}

inline std::string seatKey(Seat seat) {
    return numbered("p", seat);
}

inline bool isShortText(const Value& value) {
    return value.isString() && value.asString().size() <= maxTextBytes;
}

/// The key of a token's cell in the move node.
std::string tokenKey(Seat seat, int token);
bool isTokenKey(std::string_view key);

int yardCell(Seat seat, int seatCount, int token);

/// Reads one version of a match's record, `G/key`.
class Match {
public:
    explicit Match(Value record) : record(std::move(record)) {}

    const Value& operator[](std::string_view key) const { return record[key]; }

    bool isRunning() const { return record["s"] == MatchStarted; }
    int seatCount() const;
    std::optional<Seat> seatOfUser(const std::string& uid) const;
    /// The seat of this match that has that key.
    std::optional<Seat> seatNamed(std::string_view key) const;

    /// The seat's node under `O/P`.
    const Value& entry(Seat seat) const { return record["O"]["P"][seatKey(seat)]; }
    int64_t status(Seat seat) const { return entry(seat)["s"].asInt(); }
    bool isPlaying(Seat seat) const { return status(seat) == SeatActive; }
    bool isPerson(Seat seat) const { return !record["O"][numbered("u", seat)].asString().empty(); }
    std::optional<Seat> proxyOf(Seat seat) const { return seatNamed(entry(seat)["z"].asString()); }
    std::optional<Seat> seatToMove() const { return seatNamed(record["M"]["u"].asString()); }

    /// The steps of its four tokens together; leaving the yard is the first.
    int distanceTravelled(Seat seat) const;
    bool isAllHome(Seat seat) const;

private:
    Value record;
};

} // namespace server
