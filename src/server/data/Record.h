#pragma once

#include "wire/Value.h"

#include <optional>
#include <string>

namespace server {

using wire::Path;
using wire::Value;

/// The ledger is the server's own: accounts, and what the matchmaker must remember. No socket reaches it.
enum class Db { Main, Lobby, Ledger };

/// A record is the unit of access rules, of listening and of change: a node such as `S/uid` or
/// `G/key`. `Cnf`, `Rm` and the `M_…` lists are records by themselves, with an empty key.
struct RecordId {
    Db db;
    std::string table;
    std::string key;

    bool operator==(const RecordId&) const = default;

    struct Hash {
        size_t operator()(const RecordId& id) const;
    };
};

struct Location {
    RecordId record;
    Path within;
};

struct Change {
    RecordId record;
    Value before;
    Value after;
};

/// Nothing for a node above the records: the root, or a whole table.
std::optional<Location> locate(Db db, wire::PathView path);

Path pathOf(const RecordId& id);

inline RecordId statsOf(const std::string& uid) {
    return {Db::Main, "S", uid};
}

inline RecordId profileOf(const std::string& uid) {
    return {Db::Main, "U", uid};
}

/// Whether `allowed(key)` holds for every child that differs, in key order: one that `after` adds,
/// changes or holds as null, or that it lacks. False if `after` is a leaf.
template <typename Predicate>
bool everyChange(const Value& before, const Value& after, Predicate allowed) {
    const Value::Map& old = before.asMap();
    const Value::Map& now = after.asMap();
    // Both are in key order, so they are walked side by side.
    auto inOld = old.begin();
    auto inNow = now.begin();
    while (inOld != old.end() || inNow != now.end()) {
        const int order = inOld == old.end()   ? 1
                          : inNow == now.end() ? -1
                                               : wire::compareKeys(inOld->first, inNow->first);
        if (order < 0) {
            if (!allowed(inOld->first))
                return false;
            ++inOld;
            continue;
        }
        const bool changed = order > 0 ? !inNow->second.isNull() : !(inNow->second == inOld->second);
        if (changed && !allowed(inNow->first))
            return false;
        if (order == 0)
            ++inOld;
        ++inNow;
    }
    return after.isMap() || after.isNull();
}

} // namespace server
