#pragma once

#include "server/data/Record.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace server {

/// Every record, in memory, with a journal of the changes that are not yet stored.
class Databases {
public:
    /// Tables grow to many records, each of which changes on its own.
    using Table = std::map<std::string, Value, wire::KeyOrder>;

    /// Null if there is no such record.
    Value get(const RecordId& id) const;
    /// The records by key. Putting one invalidates an iterator to that record only.
    const Table& table(Db db, std::string_view name) const;

    /// `value` must be in its stored form; null deletes.
    void put(const RecordId& id, Value value);
    void put(const RecordId& id, const Path& within, Value value);

    /// Any node, also one above the records, at a cost that grows with its size.
    Value readNode(Db db, const Path& path) const;
    void writeNode(Db db, const Path& path, const Value& value);

    const std::vector<Change>& journal() const { return changes; }
    void keepChanges() { changes.clear(); }
    /// Empties the journal into the result.
    std::vector<Change> takeChanges() { return std::exchange(changes, {}); }
    void undoChanges();
    /// Undoes changes that were taken from the journal, newer ones first.
    void undo(const std::vector<Change>& taken);

private:
    void assign(const RecordId& id, Value value);

    std::array<std::map<std::string, Table, std::less<>>, 3> tables;
    std::vector<Change> changes;
};

} // namespace server
