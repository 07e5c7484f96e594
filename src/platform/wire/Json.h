#pragma once

#include "wire/Value.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace wire {

/// Any JSON value, with its nulls and empty maps kept. Nothing if the text is no JSON, nests more
/// than 64 deep, or holds an integer beyond 64 bits.
std::optional<Value> parseJson(std::string_view text);

/// Compact JSON. What JSON cannot carry (see `isStorable`) comes out as null.
std::string toJson(const Value& value);
/// Adds the text of `toJson` to `text`.
void appendJson(std::string& text, const Value& value);
void appendJsonString(std::string& text, std::string_view string);

std::ostream& operator<<(std::ostream& stream, const Value& value);

} // namespace wire
