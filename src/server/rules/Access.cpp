/*
 * Decides what a user may read or write by first sorting each record into a `Kind` from its
 * database and table, then applying the rule of that kind. `mayRead` needs nothing more.
 * `mayWrite` passes every change through `mayChange`, which hands rooms and matches to their own
 * rules, and then checks limits that only show across the whole request. Nothing here alters the
 * databases, so the limits must add the proposed changes to what is stored.
 */
#include "server/rules/Access.h"

#include "server/data/Accounts.h"
#include "server/matches/Match.h"
#include "server/matches/Queues.h"
#include "server/rules/MatchRules.h"
#include "server/rules/RoomRules.h"
#include "wire/Json.h"

#include <algorithm>

namespace server {
namespace {

constexpr size_t maxOwnBytes = 16 * 1024;
constexpr ptrdiff_t maxOpenRoomsPerUser = 100;

enum class Kind { Unlisted, Own, Shared, Mapping, Request, Answer, Room, Match };

Kind kindOf(const RecordId& id) {
    const std::string& table = id.table;
    // Tested before the database, so a match is recognised in whichever one holds it.
    if (table == "G")
        return Kind::Match;
    if (id.db == Db::Main) {
        if (table == "S" || table == "U")
            return Kind::Own;
        if (table == "Cnf" || table == "Rm")
            return Kind::Shared;
        return table == "Mapping" ? Kind::Mapping : Kind::Unlisted;
    }
    if (seatsOfCommand(table) > 0)
        return Kind::Request;
    if (table == "ps")
        return Kind::Answer;
    if (table == "R")
        return Kind::Room;
    return table.starts_with("M_") ? Kind::Shared : Kind::Unlisted;
}

bool mayChange(const Databases& databases, const std::string& uid, const Change& change, int64_t nowMs) {
    const auto& [id, before, after] = change;
    switch (kindOf(id)) {
    case Kind::Own:
    case Kind::Request: return id.key == uid;
    // The user may delete its answer or leave it as it is, but not write one.
    case Kind::Answer: return id.key == uid && (after.isNull() || after == before);
    case Kind::Mapping: return isFacebookUser(databases, uid, id.key) && (after == uid || after == before);
    case Kind::Room: return mayChangeRoom(uid, before, after);
    case Kind::Match: return mayChangeMatch(uid, before, after, nowMs);
    // Covers shared records as well as unlisted ones: users may read the former, but not write
    // them, even with the same value.
    default: return false;
    }
}

/// Requests need no such limit: one that is not short and well formed is dropped.
bool ownNodesFit(const Databases& databases, const std::string& uid, std::span<const Change> changes) {
    if (std::ranges::none_of(changes,
                             [](const Change& change) { return kindOf(change.record) == Kind::Own; }))
        return true;
    // Both records count together, even if only one changes. With 10,000 bytes stored in one, a
    // new 7,000 for the other makes 17,000, over the limit of 16,384.
    size_t bytes = 0;
    for (const RecordId& id : {statsOf(uid), profileOf(uid)}) {
        const auto change = std::ranges::find(changes, id, &Change::record);
        bytes += wire::toJson(change != changes.end() ? change->after : databases.get(id)).size();
    }
    return bytes <= maxOwnBytes;
}

bool roomsFit(const Databases& databases, const std::string& uid, std::span<const Change> changes) {
    const auto created = std::ranges::count_if(changes, [](const Change& change) {
        return kindOf(change.record) == Kind::Room && change.before.isNull() && !change.after.isNull();
    });
    const auto isOwn = [&](const auto& room) { return room.second["c"].asString() == uid; };
    // The table does not hold the new rooms yet, so they are added: with 99 stored, one more
    // passes and two do not. Rooms deleted in the same request still count. Without a creation,
    // the table is not scanned.
    return created == 0 ||
           created + std::ranges::count_if(databases.table(Db::Lobby, "R"), isOwn) <= maxOpenRoomsPerUser;
}

/// A user waits in one queue at most, so one write files a request in one command node at most: two
/// would ask for two matches and two fees, and one answer could name only one of them.
bool filesOneRequestAtMost(std::span<const Change> changes) {
    // Deletions and unchanged requests do not count, so one write may withdraw a request from one
    // command and file it under another.
    return std::ranges::count_if(changes, [](const Change& change) {
               return kindOf(change.record) == Kind::Request && !change.after.isNull() &&
                      change.after != change.before;
           }) <= 1;
}

} // namespace

bool mayRead(const Databases& databases, const std::string& uid, const RecordId& id) {
    switch (kindOf(id)) {
    case Kind::Own:
    case Kind::Request:
    case Kind::Answer: return id.key == uid;
    case Kind::Shared:
    case Kind::Room: return true;
    case Kind::Match: return Match(databases.get(id)).seatOfUser(uid).has_value();
    // Includes mappings, which a user may be allowed to write but cannot read.
    default: return false;
    }
}

bool mayWrite(const Databases& databases, const std::string& uid, std::span<const Change> changes,
              int64_t nowMs) {
    // `mayChange` goes first, so the limits after it deal only with changes that are each allowed
    // to this user.
    return std::ranges::all_of(
               changes, [&](const Change& change) { return mayChange(databases, uid, change, nowMs); }) &&
           ownNodesFit(databases, uid, changes) && roomsFit(databases, uid, changes) &&
           filesOneRequestAtMost(changes);
}

} // namespace server
