/*
 * Counts, cuts and repairs UTF-8 text by looking at its bytes. Counting and cutting only tell
 * continuation bytes from the rest, so they expect well-formed text, which sanitized makes from
 * arbitrary bytes.
 */
#include "engine/core/Utf8.h"

#include <algorithm>
#include <array>

namespace engine::utf8 {
namespace {

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// The length of the well-formed character that `text` begins with, or 0.
std::size_t wellFormedLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80)
        return lead != 0 ? 1 : 0;
    const std::size_t size = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (size == 0 || text.size() < size)
        return 0;

    // The mask keeps the lead byte's payload: for size 2 it is 0x1F, so 0xC3 gives 3, and a
    // following 0xA9 makes 3 << 6 | 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> size);
    for (const char byte : text.substr(1, size - 1)) {
        if (!isContinuation(byte))
            return 0;
        code = code << 6 | (byte & 0x3F);
    }
    // Indexed by size. A smaller code took more bytes than it needs, as 0xC0 0x80 does for 0, and
    // is refused.
    constexpr std::array<char32_t, 5> smallestOfSize{0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= smallestOfSize[size] && code <= 0x10FFFF && !surrogate ? size : 0;
}

} // namespace

std::size_t length(std::string_view text) {
    return text.size() - std::ranges::count_if(text, isContinuation);
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    for (std::size_t end = 0; end < text.size(); ++end) {
        // The count falls at lead bytes only, so the cut comes just before the first character too
        // many.
        if (!isContinuation(text[end]) && count-- == 0)
            return text.substr(0, end);
    }
    return text;
}

std::string_view firstBytes(std::string_view text, std::size_t count) {
    // Backs up while the first byte left out is a continuation, so a character that does not fit
    // is dropped whole.
    while (count > 0 && count < text.size() && isContinuation(text[count]))
        --count;
    return text.substr(0, count);
}

std::string sanitized(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const std::size_t size = wellFormedLength(text);
        result += size > 0 ? text.substr(0, size) : "\uFFFD";
        // A bad byte is skipped alone, so the characters after it survive.
        text.remove_prefix(std::max<std::size_t>(size, 1));
    }
    return result;
}

} // namespace engine::utf8
