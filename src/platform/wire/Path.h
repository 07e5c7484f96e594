#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

constexpr size_t maxKeyBytes = 128;
constexpr size_t maxDepth = 16;

/// The keys that lead from the root to a node. The root's path is empty.
using Path = std::vector<std::string>;
using PathView = std::span<const std::string>;

bool isValidUtf8(std::string_view text);

/// 1 to 128 bytes of UTF-8, with no control character (U+0000 to U+001F, U+007F to U+009F) and none
/// of `. $ # [ ] /`.
bool isValidKey(std::string_view key);

/// Splits at "/". Nothing if a key is not valid (so "a//b", "/a" and "a/" fail) or the path is too deep.
std::optional<Path> parsePath(std::string_view text);
/// Adds the keys of a path that is not empty to `path`. False where `parsePath` would give nothing
/// for the two joined by a slash, with `path` then holding a part of them.
bool appendPath(Path& path, std::string_view text);

std::string toString(PathView path);

/// Whether `path` is `prefix` or lies below it.
bool startsWith(PathView path, PathView prefix);

} // namespace wire
