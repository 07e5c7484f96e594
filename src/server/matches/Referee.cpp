#include "server/matches/Referee.h"

#include "server/matches/Match.h"

#include <algorithm>

namespace server {
namespace {

/// The seat keys of those who left, in the order of their leaving.
RecordId leaversOf(const RecordId& match) {
    return {Db::Ledger, "leavers", match.key};
}

/// Gives each of the seats the next open place, unless it has one.
Value placed(Value winners, const std::vector<Seat>& seats) {
    for (const Seat seat : seats) {
        for (int index = 0; index < maxSeats; ++index) {
            const std::string place = numbered("w", index);
            if (winners[place].asString().empty())
                winners = winners.with({place}, seatKey(seat));
            if (winners[place] == seatKey(seat))
                break;
        }
    }
    return winners;
}

void place(Databases& databases, const RecordId& id, const std::vector<Seat>& seats) {
    databases.put(id, {"O", "W"}, placed(databases.get(id)["O"]["W"], seats));
}

/// A seat that left wins nothing, and the first place takes the prize of its place. The first place
/// itself never left: seats still playing are placed ahead of those that did.
Value withoutLeaversPrizes(Value winners, const Match& match) {
    int64_t first = winners["c1"].asInt();
    for (int index = 1; index < maxSeats; ++index) {
        const auto seat = match.seatNamed(winners[numbered("w", index)].asString());
        const std::string prize = numbered("c", index);
        if (seat && match.status(*seat) == SeatLeft) {
            first += winners[prize].asInt();
            winners = winners.with({prize}, 0);
        }
    }
    return winners.with({"c1"}, first);
}

std::vector<Seat> seatsWith(SeatStatus status, const Match& match) {
    std::vector<Seat> seats;
    for (Seat seat = 0; seat < match.seatCount(); ++seat) {
        if (match.status(seat) == status)
            seats.push_back(seat);
    }
    return seats;
}

/// The first person still playing after `seat`, going round the table and ending with that seat.
std::optional<Seat> nextPerson(const Match& match, Seat seat) {
    for (int step = 1; step <= match.seatCount(); ++step) {
        const Seat next = (seat + step) % match.seatCount();
        if (match.isPerson(next) && match.isPlaying(next))
            return next;
    }
    return std::nullopt;
}

/// A seat that left plays no more, also as a proxy: a member may name itself proxy after leaving, but the
/// seat then goes on as if that proxy had left just now.
void replaceProxies(Databases& databases, const RecordId& id, const Match& before, const Match& match) {
    Value entries = match["O"]["P"];
    for (const Seat seat : seatsWith(SeatActive, match)) {
        const auto proxy = match.proxyOf(seat);
        const bool proxyStopped = proxy && match.status(*proxy) != before.status(*proxy);
        const bool proxyLeft = proxy && match.status(*proxy) == SeatLeft;
        if (!match.isPerson(seat) && (!proxy || proxyStopped || proxyLeft)) {
            const Seat next = nextPerson(match, before.proxyOf(seat).value_or(seat)).value_or(0);
            entries = entries.with({seatKey(seat), "z"}, seatKey(next));
        } else if (proxyLeft) {
            // The leaver gives up all its seats in one write, which fails once a computer seat has a new
            // proxy.
            entries = entries.with({seatKey(seat), "z"}, "");
        }
    }
    databases.put(id, {"O", "P"}, entries);
}

} // namespace

void reviewSeats(Databases& databases, const Change& change) {
    const RecordId& id = change.record;
    const Match before(change.before);
    const Match match(change.after);
    if (before["O"] == match["O"])
        return;

    for (const Seat seat : seatsWith(SeatLeft, match)) {
        if (before.isPlaying(seat)) {
            Value::Array leavers = databases.get(leaversOf(id)).asArray();
            leavers.emplace_back(seatKey(seat));
            databases.put(leaversOf(id), std::move(leavers));
        }
    }
    if (seatsWith(SeatActive, match).size() < 2 || !nextPerson(match, 0))
        return endMatch(databases, id);
    place(databases, id, seatsWith(SeatFinished, match));
    replaceProxies(databases, id, before, match);
}

void endMatch(Databases& databases, const RecordId& id) {
    const Match match(databases.get(id));
    std::vector<Seat> playing = seatsWith(SeatActive, match);
    std::ranges::stable_sort(playing, std::greater(),
                             [&](Seat seat) { return match.distanceTravelled(seat); });

    const Value::Array leavers = databases.get(leaversOf(id)).asArray();
    std::vector<Seat> left = seatsWith(SeatLeft, match);
    std::ranges::stable_sort(left, std::greater(),
                             [&](Seat seat) { return std::ranges::find(leavers, Value(seatKey(seat))); });

    std::vector<Seat> ranking = seatsWith(SeatFinished, match);
    ranking.insert(ranking.end(), playing.begin(), playing.end());
    ranking.insert(ranking.end(), left.begin(), left.end());
    databases.put(id, {"O", "W"}, withoutLeaversPrizes(placed(match["O"]["W"], ranking), match));
    databases.put(id, {"s"}, MatchOver);
    databases.put(leaversOf(id), Value());
}

} // namespace server
