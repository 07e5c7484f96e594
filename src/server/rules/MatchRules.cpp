#include "server/rules/MatchRules.h"

#include "server/matches/Match.h"

namespace server {
namespace {

constexpr int64_t claimAfterMs = 30'000;
constexpr size_t maxMoveTextBytes = 1024;

/// One member's write, with a rule for each node that a member may change.
struct MatchWrite {
    Match before;
    Match after;
    Seat writer;
    int64_t nowMs;

    bool actsFor(std::optional<Seat> seat) const {
        return seat && (seat == writer || before.proxyOf(*seat) == writer);
    }

    /// A user who left plays no more: the turn of its seat waits for a member to claim it.
    bool playsFor(std::optional<Seat> seat) const {
        return actsFor(seat) && !(seat == writer && before.status(writer) == SeatLeft);
    }

    /// A move is dated by the server's clock, as the timestamp placeholder gives it, since the age of
    /// the turn that it starts decides when another member may take that seat over.
    bool mayMove() const {
        const Value& move = after["M"];
        const Value& last = before["M"];
        const int64_t count = last["c"].asInt();
        return playsFor(before.seatToMove()) && move["c"].asInt() > count && move["c"] == count + 1 &&
               move["t"] == nowMs && everyChange(last, move, [&](const std::string& key) {
                   return isMoveField(key, last[key], move[key]);
               });
    }

    bool isMoveField(const std::string& key, const Value& was, const Value& value) const {
        if (isTokenKey(key))
            return was != -1 && value.asInt() >= 1 && value.asInt() <= lastCell;
        if (key == "u")
            return value == "" || before.seatNamed(value.asString());
        if (key == "c" || key == "t" || key == "tc")
            return value.isInt() || value.isNull();
        if (key == "m" || key == "a" || key == "sk")
            return value.isNull() || (value.isString() && value.asString().size() <= maxMoveTextBytes);
        return false;
    }

    bool mayRoll() const {
        const std::string& text = after["D"].asString();
        return playsFor(before.seatToMove()) && !text.empty() && text[0] >= '1' && text[0] <= '6' &&
               text.substr(1) == '~' + std::to_string(before["M"]["c"].asInt());
    }

    bool mayChat() const {
        return everyChange(before["C"], after["C"], [&](const std::string& key) {
            return key == numbered("m", writer) && isShortText(after["C"][key]);
        });
    }

    bool mayChangeSeats() const {
        return everyChange(before["O"], after["O"], [](const std::string& key) { return key == "P"; }) &&
               everyChange(before["O"]["P"], after["O"]["P"], [&](const std::string& key) {
                   const auto seat = before.seatNamed(key);
                   return seat && mayChangeEntry(*seat);
               });
    }

    bool mayChangeEntry(Seat seat) const {
        return everyChange(before.entry(seat), after.entry(seat), [&](const std::string& key) {
            return key == "s" ? mayChangeStatus(seat) : (key == "b" || key == "z") && mayChangePlayer(seat);
        });
    }

    bool mayChangeStatus(Seat seat) const {
        if (!before.isPlaying(seat))
            return false;
        if (after.status(seat) == SeatLeft)
            return seat == writer;
        return after.status(seat) == SeatFinished && actsFor(seat) && after.isAllHome(seat);
    }

    /// The bot flag and the proxy key, which together say who plays the seat.
    bool mayChangePlayer(Seat seat) const {
        const Value& botFlag = after.entry(seat)["b"];
        const Value& proxy = after.entry(seat)["z"];
        if (botFlag != PlayedByComputer && botFlag != PlayedByPerson)
            return false;
        if (proxy == "" || proxy.isNull())
            return seat == writer || (actsFor(seat) && botFlag == before.entry(seat)["b"]);
        return seat != writer && proxy == seatKey(writer) && before.seatToMove() == seat &&
               before["M"]["t"].asInt() <= nowMs - claimAfterMs;
    }
};

} // namespace

bool mayChangeMatch(const std::string& uid, const Value& before, const Value& after, int64_t nowMs) {
    const Match match(before);
    const auto seat = match.seatOfUser(uid);
    if (!seat || !match.isRunning())
        return false;
    const MatchWrite write{match, Match(after), *seat, nowMs};
    return everyChange(before, after, [&](const std::string& key) {
        return (key == "M" && write.mayMove()) || (key == "D" && write.mayRoll()) ||
               (key == "C" && write.mayChat()) || (key == "O" && write.mayChangeSeats());
    });
}

} // namespace server
