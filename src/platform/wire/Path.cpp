/*
 * Checks keys and converts between slash-separated text and paths. `parsePath` leaves the
 * splitting to `appendPath`, which passes each piece through `isValidKey` before storing it, so
 * the paths built here hold valid keys only. The UTF-8 check decodes one character at a time and
 * takes ASCII bytes on a shortcut.
 */
#include "wire/Path.h"

#include <algorithm>

namespace wire {
namespace {

/// The bytes of the well-formed character that starts `text`, or 0.
size_t characterBytes(std::string_view text) {
    // `text` must not be empty.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    const size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Leads below C2 are continuation bytes or could only start an overlong pair; those above F4
    // would exceed U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4 || text.size() < bytes)
        return 0;

    // The mask keeps the payload bits of the lead. For E2 82 AC it is 0x0F, and `code` goes from
    // 0x2 through 0x82 to 0x20AC.
    char32_t code = lead & (0x7F >> bytes);
    for (const unsigned char next : text.substr(1, bytes - 1)) {
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    // Two bytes need no test here, as a lead of C2 or more gives at least 0x80.
    const bool overlong = (bytes == 3 && code < 0x800) || (bytes == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : bytes;
}

bool isReserved(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/';
}

/// U+0080 to U+009F, the second set of control characters, are C2 80 to C2 9F in UTF-8.
bool hasLatinControl(std::string_view text) {
    for (size_t at = text.find('\xC2'); at != std::string_view::npos; at = text.find('\xC2', at + 1)) {
        if (at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0)
            return true;
    }
    return false;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        // Keys and most texts are ASCII throughout.
        if (static_cast<unsigned char>(text[0]) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const size_t bytes = characterBytes(text);
        if (bytes == 0)
            return false;
        text.remove_prefix(bytes);
    }
    return true;
}

bool isValidKey(std::string_view key) {
    // `hasLatinControl` comes after the UTF-8 check because only in well-formed text is C2 sure to
    // be a lead byte, followed by 80 to BF.
    return !key.empty() && key.size() <= maxKeyBytes && std::ranges::none_of(key, isReserved) &&
           isValidUtf8(key) && !hasLatinControl(key);
}

std::optional<Path> parsePath(std::string_view text) {
    Path path;
    if (text.empty())
        return path;
    // One key more than slashes: "a/b/c" has two slashes and three keys.
    path.reserve(std::ranges::count(text, '/') + 1);
    if (!appendPath(path, text))
        return std::nullopt;
    return path;
}

bool appendPath(Path& path, std::string_view text) {
    while (true) {
        const size_t slash = text.find('/');
        const std::string_view key = text.substr(0, slash);
        // The depth counts the keys that `path` held before the call too. An empty piece, as in
        // "a//b", fails as a key.
        if (!isValidKey(key) || path.size() == maxDepth)
            return false;
        path.emplace_back(key);
        if (slash == std::string_view::npos)
            return true;
        text.remove_prefix(slash + 1);
    }
}

std::string toString(PathView path) {
    std::string text;
    for (const std::string& key : path) {
        // Valid keys are never empty, so an empty `text` means that this is the first key.
        if (!text.empty())
            text += '/';
        text += key;
    }
    return text;
}

bool startsWith(PathView path, PathView prefix) {
    // The size is compared first, as `std::equal` reads as many keys of `path` as `prefix` has.
    // Whole keys are compared, so "ab" does not lie below "a".
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

} // namespace wire
