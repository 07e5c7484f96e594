#pragma once

#include "engine/core/Lifetime.h"
#include "firebase/Database.h"
#include "records/Reflection.h"

namespace zimo {

/// Writes into `value` the fields of `record` that differ from `read`, its fields as first read from `value`.
/// The others stay as stored: one that the record could not read, or does not know, would otherwise be
/// rewritten or dropped, and the server refuses a write that changes more than it lets the user change.
inline void storeChanges(firebase::Variant& value, const firebase::VariantMap& read,
                         const Reflection& record) {
    firebase::VariantMap stored = value.AsMap();
    for (auto& [key, field] : record.toMap())
        if (const auto found = read.find(key); found == read.end() || !(found->second == field))
            stored[key] = std::move(field);
    value = std::move(stored);
}

/// A transaction that lets `change` edit the record at a node; false from it aborts. A node without a
/// record stays as it is. `change` runs on the database's thread, so it captures plain values only.
template <class Record, class Change>
firebase::database::TransactionFunction changing(Change change) {
    return [change](firebase::Variant& value) {
        using firebase::database::TransactionResult;
        if (!value.IsMap())
            return TransactionResult::Commit;
        const auto record = recordFrom<Record>(value);
        const firebase::VariantMap read = record->toMap();
        if (!change(*record))
            return TransactionResult::Abort;
        storeChanges(value, read, *record);
        return TransactionResult::Commit;
    };
}

/// A transaction that aborts once `owner` has gone or been renewed. For a write that costs the user coins: it
/// may wait for the server far longer than the user waits for it.
inline firebase::database::TransactionFunction whileWanted(const engine::Lifetime& owner,
                                                           firebase::database::TransactionFunction change) {
    return [wanted = owner.watch(), change = std::move(change)](firebase::Variant& value) {
        return wanted.expired() ? firebase::database::TransactionResult::Abort : change(value);
    };
}

} // namespace zimo
