/*
 * Holds the records in ordered maps, one for each table of a database. Each put that changes a
 * record also journals its old and new value, and undoing writes the old values back. Paths go
 * through locate: one within a record becomes a get or put of that record, and one above is put
 * together from, or split into, several.
 */
#include "server/data/Databases.h"

namespace server {

Value Databases::get(const RecordId& id) const {
    const Table& records = table(id.db, id.table);
    const auto found = records.find(id.key);
    return found != records.end() ? found->second : Value();
}

const Databases::Table& Databases::table(Db db, std::string_view name) const {
    // Lets a lookup of a missing table return a reference without creating the table.
    static const Table empty;
    const auto& named = tables[static_cast<size_t>(db)];
    const auto found = named.find(name);
    return found != named.end() ? found->second : empty;
}

void Databases::put(const RecordId& id, Value value) {
    // One lookup for the old value and the new, since a table may hold many records.
    Table& records = tables[static_cast<size_t>(id.db)][id.table];
    const auto found = records.find(id.key);
    Value before = found != records.end() ? found->second : Value();
    // Deleting a missing record also ends here, so the erase below has a record to erase.
    if (before == value)
        return;
    // Copies the new value, which is moved into the table only afterwards.
    changes.push_back({id, std::move(before), value});
    if (value.isNull())
        records.erase(found);
    else if (found != records.end())
        found->second = std::move(value);
    else
        records.emplace_hint(found, id.key, std::move(value));
}

void Databases::put(const RecordId& id, const Path& within, Value value) {
    put(id, get(id).with(within, std::move(value)));
}

Value Databases::readNode(Db db, const Path& path) const {
    if (const auto location = locate(db, path))
        return get(location->record).at(location->within);
    Value root;
    for (const auto& [name, records] : tables[static_cast<size_t>(db)]) {
        // Erasing a table's last record leaves the empty table behind, which must not show up as a
        // node.
        if (!records.empty())
            root =
                root.with({name}, records.contains("") ? records.begin()->second
                                                       : Value(Value::Map(records.begin(), records.end())));
    }
    return root.at(path);
}

void Databases::writeNode(Db db, const Path& path, const Value& value) {
    if (const auto location = locate(db, path))
        return put(location->record, location->within, value);
    // Goes one key deeper at a time until locate finds a record, so that each record is journaled
    // on its own.
    everyChange(readNode(db, path), value, [&](const std::string& key) {
        Path child = path;
        child.push_back(key);
        writeNode(db, child, value[key]);
        return true;
    });
}

void Databases::undoChanges() {
    for (; !changes.empty(); changes.pop_back())
        assign(changes.back().record, changes.back().before);
}

void Databases::undo(const std::vector<Change>& taken) {
    // A record that went from 1 to 2 to 3 gets 2 back, then 1; the other order would leave it at
    // 2.
    for (auto change = taken.rbegin(); change != taken.rend(); ++change)
        assign(change->record, change->before);
}

// Bypasses the journal, since undoing through put would add entries to it.
void Databases::assign(const RecordId& id, Value value) {
    Table& records = tables[static_cast<size_t>(id.db)][id.table];
    if (value.isNull())
        records.erase(id.key);
    else
        records[id.key] = std::move(value);
}

} // namespace server
