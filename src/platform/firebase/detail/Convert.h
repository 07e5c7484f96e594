#pragma once

#include "firebase/Database.h"
#include "wire/Value.h"

namespace firebase::detail {

/// A blob becomes a value that `wire::isStorable` refuses.
wire::Value toWire(const Variant& value);
Variant fromWire(const wire::Value& value);

database::DataSnapshot snapshotOf(std::string_view path, const wire::Value& value);

} // namespace firebase::detail
