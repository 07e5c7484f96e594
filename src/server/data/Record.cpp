/*
 * Splits a path into its record and the rest, so `S/uid/c` gives record `S/uid` and `c` within it,
 * and turns a record back into its path.
 */
#include "server/data/Record.h"

namespace server {

size_t RecordId::Hash::operator()(const RecordId& id) const {
    const std::hash<std::string> hash;
    // `db` is left out: equal names in two databases collide, and equality separates them.
    return hash(id.key) * 31 + hash(id.table);
}

std::optional<Location> locate(Db db, wire::PathView path) {
    if (path.empty())
        return std::nullopt;
    const std::string& table = path[0];
    if (table == "Cnf" || table == "Rm" || table.starts_with("M_"))
        return Location{{db, table, ""}, {path.begin() + 1, path.end()}};
    if (path.size() == 1)
        return std::nullopt;
    return Location{{db, table, path[1]}, {path.begin() + 2, path.end()}};
}

Path pathOf(const RecordId& id) {
    return id.key.empty() ? Path{id.table} : Path{id.table, id.key};
}

} // namespace server
