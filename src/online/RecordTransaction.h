#pragma once

#include "engine/core/Lifetime.h"
#include "firebase/Database.h"
#include "records/Reflection.h"

namespace zimo {

/// A transaction that lets `change` edit the record at a node; false from it aborts. A node without a
/// record stays as it is. `change` runs on the database's thread, so it captures plain values only.
template <class Record, class Change>
firebase::database::TransactionFunction changing(Change change) {
    return [change](firebase::Variant& value) {
        using firebase::database::TransactionResult;
        if (!value.IsMap())
            return TransactionResult::Commit;
        const auto record = recordFrom<Record>(value);
        if (!change(*record))
            return TransactionResult::Abort;
        value = record->toMap();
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
