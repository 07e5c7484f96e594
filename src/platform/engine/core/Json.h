#pragma once

#include "engine/core/Value.h"

#include <optional>

namespace engine {

/// Compact JSON. Bytes that are not UTF-8 become U+FFFD, and a number that is not finite becomes null.
std::string toJson(const Value& value);

/// Nothing, with the reason in `error` if that is given, when the text is not JSON.
std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);

} // namespace engine
