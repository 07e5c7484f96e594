#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wire {

/// The `id` of a text that is a JSON object, when that is an integer of 64 bits. It reads the grammar
/// alone, so it also finds the id of an object that holds what `parseJson` refuses: an integer or a
/// number beyond range, a NUL or a lone surrogate in a key, nesting of any depth.
std::optional<int64_t> jsonObjectId(std::string_view text);

} // namespace wire
