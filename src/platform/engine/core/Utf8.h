#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// The number of characters (code points).
std::size_t length(std::string_view text);

/// The first `count` characters, or the whole text when it has fewer.
std::string_view firstCharacters(std::string_view text, std::size_t count);

/// At most `count` bytes from the start, ending at a character boundary.
std::string_view firstBytes(std::string_view text, std::size_t count);

/// The text with U+FFFD in place of every NUL and of every byte that is not valid UTF-8.
std::string sanitized(std::string_view text);

} // namespace engine::utf8
