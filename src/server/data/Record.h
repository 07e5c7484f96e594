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

/// Whether `allowed(key)` holds for every child that differs: first for those of `after`, then for
/// those gone from `before`, each in key order. False if `after` is a leaf.
template <typename Predicate>
bool everyChange(const Value& before, const Value& after, Predicate allowed) {
    const Value::Map& old = before.asMap();
    const Value::Map& now = after.asMap();
    // Both are in key order, so each map is walked beside the other rather than searched for each key.
    const auto childIn = [](const Value::Map& map, Value::Map::const_iterator& at, const std::string& key) {
        while (at != map.end() && map.key_comp()(at->first, key))
            ++at;
        return at != map.end() && at->first == key ? &at->second : nullptr;
    };
    auto inOld = old.begin();
    for (const auto& [key, child] : now) {
        const Value* was = childIn(old, inOld, key);
        if (!(was ? child == *was : child.isNull()) && !allowed(key))
            return false;
    }
    auto inNow = now.begin();
    for (const auto& [key, child] : old) {
        const Value* is = childIn(now, inNow, key);
        if ((!is || is->isNull()) && !allowed(key))
            return false;
    }
    return after.isMap() || after.isNull();
}

} // namespace server
