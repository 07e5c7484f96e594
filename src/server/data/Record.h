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

/// Whether `allowed(key)` holds for every child that differs. False if `after` is a leaf.
template <typename Predicate>
bool everyChange(const Value& before, const Value& after, Predicate allowed) {
    for (const auto& [key, child] : after.asMap()) {
        if (child != before[key] && !allowed(key))
            return false;
    }
    for (const auto& [key, child] : before.asMap()) {
        if (after[key].isNull() && !allowed(key))
            return false;
    }
    return after.isMap() || after.isNull();
}

} // namespace server
