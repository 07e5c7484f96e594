#pragma once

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

} // namespace zimo
