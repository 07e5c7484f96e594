/*
 * Drives matches from what devices write: a command node fills a queue, a started room opens its
 * match, and a match that has stopped gets a deadline for its deletion. Both ways to a match meet
 * in `start`, which takes its people out of the queues before `openMatch` runs. Time is handled by
 * `lapse`, which may be called often, because `nextDueMs` remembers the earliest moment at which a
 * look could find anything. Deadlines of rooms and ended matches are ledger records, while those
 * of requests and idle matches are worked out at each look.
 */
#include "server/matches/Matchmaker.h"

#include "server/matches/Match.h"
#include "server/matches/Referee.h"
#include "server/rules/RoomRules.h"

#include <algorithm>
#include <limits>

namespace server {
namespace {

constexpr int64_t minuteMs = 60'000;
constexpr int64_t requestLifeMs = 30'000;
constexpr int64_t idleLimitMs = 10 * minuteMs;
constexpr int64_t roomLifeMs = 60 * minuteMs;
constexpr int64_t endedMatchLifeMs = 24 * 60 * minuteMs;

/// The ledger's tables of records that are to be deleted, each holding the time for it.
struct Expiry {
    const char* ledgerTable;
    Db db;
    const char* table;
};

constexpr std::array<Expiry, 3> expiries{
    {{"rooms", Db::Lobby, "R"}, {"endedQuickMatches", Db::Main, "G"}, {"endedRoomMatches", Db::Lobby, "G"}}};

// The id's database and table must be one of the pairs in `expiries`, since the search result is
// used without a check.
RecordId expiryOf(const RecordId& id) {
    const auto expiry = std::ranges::find_if(expiries, [&](const Expiry& candidate) {
        return candidate.db == id.db && candidate.table == id.table;
    });
    return {Db::Ledger, expiry->ledgerTable, id.key};
}

NewMatch matchOfRoom(const Value& room) {
    NewMatch match{Db::Lobby, room["b"].asInt(), roomSeats(room), {}};
    for (Seat seat = 0; seat < match.seatCount; ++seat) {
        const std::string key = seatKey(seat);
        match.people.push_back({room[key].asString(), room[key + 'n'].asString(), room[key + 'a'].asString(),
                                room[numbered("c", seat)].asString()});
    }
    return match;
}

} // namespace

Matchmaker::Matchmaker(Databases& databases, int64_t nowMs)
    : databases(databases), queues(databases), startedMs(nowMs) {
    // Arrival numbers start from 0 again with the new `Queues`, so old tickets must not mix with
    // new ones. The `lapse` below publishes the emptied lists; with `nextDueMs` still 0 it looks
    // at everything.
    for (const Ticket& ticket : queues.tickets())
        queues.withdraw(ticket.entrant.uid);
    lapse(nowMs);
}

void Matchmaker::onWrite(const Change& change, SocketId socket, int64_t nowMs) {
    const RecordId& id = change.record;
    if (id.table == "G") {
        // The review comes first, because it may change the match that `noteIfEnded` then reads.
        reviewSeats(databases, change);
        noteIfEnded(id, nowMs);
    } else if (id.table == "R") {
        onRoomWrite(change, nowMs);
    } else if (const int seats = seatsOfCommand(id.table)) {
        queues.enter(id, socket, nowMs);
        // A refused request can leave the user's ticket in another queue. If a bad "cmd" comes
        // from somebody who waits in "cmd4" as one of two, that queue's size is 2 as well; only
        // the comparison of commands keeps it from starting too early.
        if (const std::vector<Ticket> queue = queues.queueOf(id.key);
            !queue.empty() && queue.front().command == id.table && std::ssize(queue) == seats)
            startQuickMatch(queue, nowMs);
        queues.publishLists();
    }
}

void Matchmaker::onRewrite(const RecordId& record, SocketId socket) {
    if (seatsOfCommand(record.table))
        queues.moveTo(record, socket);
}

void Matchmaker::onSocketClosed(SocketId socket) {
    // `tickets` returns a list of its own, so withdrawing inside the loop does not disturb it.
    for (const Ticket& ticket : queues.tickets()) {
        if (ticket.socket == socket) {
            queues.withdraw(ticket.entrant.uid);
            queues.publishLists();
        }
    }
}

void Matchmaker::fillWithComputers(const std::string& uid, int64_t nowMs) {
    // The queue may be short of people; `openMatch` gives the remaining seats to computers. The
    // lists are published even if no match starts, since `queueOf` may have dropped somebody who
    // cannot pay.
    if (const std::vector<Ticket> queue = queues.queueOf(uid); !queue.empty())
        startQuickMatch(queue, nowMs);
    queues.publishLists();
}

void Matchmaker::startQuickMatch(const std::vector<Ticket>& queue, int64_t nowMs) {
    NewMatch match{Db::Main, queue.front().betRoom, seatsOfCommand(queue.front().command), {}};
    for (const Ticket& ticket : queue)
        match.people.push_back(ticket.entrant);
    start(match, nowMs);
}

void Matchmaker::onRoomWrite(const Change& change, int64_t nowMs) {
    // The hour runs from the room's creation; later writes to the room do not extend it.
    if (change.before.isNull())
        databases.put(expiryOf(change.record), nowMs + roomLifeMs);
    if (change.after.isNull())
        databases.put(expiryOf(change.record), Value());
    if (change.after["s"] != RoomStarted)
        return;
    // `start` may withdraw quick-match requests of the room's people, so the lists are published
    // after it. The room has then served its purpose and goes together with its deadline.
    start(matchOfRoom(change.after), nowMs);
    queues.publishLists();
    databases.put(change.record, Value());
    databases.put(expiryOf(change.record), Value());
}

void Matchmaker::start(const NewMatch& match, int64_t nowMs) {
    for (const Entrant& person : match.people)
        queues.withdraw(person.uid);
    // A match that somebody could not pay for is written as cancelled, so it needs its deletion
    // deadline right away.
    noteIfEnded(openMatch(databases, match, nowMs), nowMs);
}

void Matchmaker::noteIfEnded(const RecordId& match, int64_t nowMs) {
    // Each call for an ended match sets the deadline anew, so a later write to it starts the 24
    // hours again.
    if (!Match(databases.get(match)).isRunning())
        databases.put(expiryOf(match), nowMs + endedMatchLifeMs);
}

void Matchmaker::lapse(int64_t nowMs) {
    // Nothing lapses sooner than a request, so no deadline that arises later comes before this one.
    const int64_t latestLookMs = nowMs + requestLifeMs;
    // At most 30 s can lie between a look and the next one due. If `nextDueMs` is further off than
    // that, the clock was set back, and waiting for it could take as long as the clock jumped.
    const bool clockWentBack = nextDueMs > latestLookMs;
    if (nowMs < nextDueMs && !clockWentBack)
        return;
    // Set before the scans, because `isDue` only ever lowers it: a look at 100,000 sets 130,000,
    // and a ticket due at 112,000 brings it down to that.
    nextDueMs = latestLookMs;

    for (const Ticket& ticket : queues.tickets()) {
        if (isDue(ticket.sinceMs + requestLifeMs, nowMs))
            queues.withdraw(ticket.entrant.uid);
    }
    queues.publishLists();
    endIdleMatches(nowMs);
    deleteExpired(nowMs);
}

// Besides answering, it notes a deadline still to come in `nextDueMs`, so every deadline checked
// during a look must pass through here.
bool Matchmaker::isDue(int64_t deadlineMs, int64_t nowMs) {
    if (deadlineMs > nowMs)
        nextDueMs = std::min(nextDueMs, deadlineMs);
    return deadlineMs <= nowMs;
}

void Matchmaker::endIdleMatches(int64_t nowMs) {
    for (const Db db : {Db::Main, Db::Lobby}) {
        for (const auto& [key, record] : databases.table(db, "G")) {
            // A move is dated by the server's clock, and a refused one is undone with its date. A date too
            // late to add the limit to, which only a damaged file could hold, is never due.
            const int64_t lastMoveMs = std::clamp(record["M"]["t"].asInt(), startedMs,
                                                  std::numeric_limits<int64_t>::max() - idleLimitMs);
            // With a start at 1,000,000 and a last move at 400,000, the idle time counts from
            // 1,000,000 and the match ends at 1,600,000. Matches that no longer run are not passed
            // to `isDue`, so they cause no early looks.
            if (Match(record).isRunning() && isDue(lastMoveMs + idleLimitMs, nowMs)) {
                endMatch(databases, {db, "G", key});
                noteIfEnded({db, "G", key}, nowMs);
            }
        }
    }
}

void Matchmaker::deleteExpired(int64_t nowMs) {
    // Collected first, so that the ledger tables are not changed while they are being walked.
    std::vector<RecordId> expired;
    for (const Expiry& expiry : expiries) {
        for (const auto& [key, deadlineMs] : databases.table(Db::Ledger, expiry.ledgerTable)) {
            if (isDue(deadlineMs.asInt(), nowMs))
                expired.push_back({expiry.db, expiry.table, key});
        }
    }
    for (const RecordId& id : expired) {
        databases.put(id, Value());
        databases.put(expiryOf(id), Value());
    }
}

} // namespace server
