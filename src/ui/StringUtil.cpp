/*
 * Splits, trims, changes the case of, parses and shortens text without keeping any state. The
 * _copy forms take their argument by value and run the in-place trims on it, and toInt builds on
 * ltrim_copy. Several methods lean on how std::string treats npos, so a search that finds nothing
 * needs no branch of its own.
 */
#include "ui/StringUtil.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <charconv>

namespace zimo {
namespace {

constexpr auto whiteSpace = " \t\n\v\f\r";

/// Moves the 26 letters that start at `from` to those that start at `to`.
std::string withCase(std::string text, char from, char to) {
    // Bytes outside the 26 letters pass through, including those of multi-byte UTF-8 characters.
    // From 'a' to 'A', 'c' becomes 'c' - 'a' + 'A' = 'C'.
    for (char& c : text)
        if (c >= from && c < from + 26)
            c = static_cast<char>(c - from + to);
    return text;
}

} // namespace

std::vector<std::string> StringUtil::splitString(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    // With "#" as separator, "a##b#" gives "a", "" and "b": after the last separator start equals
    // the size and the loop ends, so no empty last piece is added. Empty text gives no pieces.
    for (std::size_t start = 0; start < text.size();) {
        // Without a further separator the search gives npos, which min turns into the end of the
        // text.
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string StringUtil::toUpper(std::string text) {
    return withCase(std::move(text), 'a', 'A');
}

std::string StringUtil::toLower(std::string text) {
    return withCase(std::move(text), 'A', 'a');
}

void StringUtil::ltrim(std::string& text) {
    // For text that is all white space the search gives npos, and erasing that many characters
    // clears the string.
    text.erase(0, text.find_first_not_of(whiteSpace));
}

void StringUtil::rtrim(std::string& text) {
    // For text that is all white space npos + 1 wraps to 0, so everything is erased.
    text.erase(text.find_last_not_of(whiteSpace) + 1);
}

void StringUtil::trim(std::string& text) {
    rtrim(text);
    ltrim(text);
}

std::string StringUtil::ltrim_copy(std::string text) {
    ltrim(text);
    return text;
}

std::string StringUtil::rtrim_copy(std::string text) {
    rtrim(text);
    return text;
}

std::string StringUtil::trim_copy(std::string text) {
    trim(text);
    return text;
}

int StringUtil::toInt(std::string_view text) {
    const std::string digits = ltrim_copy(std::string(text));
    int value = 0;
    // from_chars skips no white space, hence the ltrim_copy, and takes a minus sign but no plus.
    // On failure it leaves value at 0. "12abc" gives 12 and "+5" gives 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::string StringUtil::cut(std::string_view text, std::size_t maxBytes) {
    return std::string(engine::utf8::firstBytes(text, maxBytes));
}

std::string StringUtil::firstName(std::string_view name, std::size_t maxBytes) {
    // Without a space, find gives npos and substr keeps the whole name. A name that starts with a
    // space gives an empty string.
    return cut(name.substr(0, name.find(' ')), maxBytes);
}

std::string StringUtil::replaceFirst(std::string text, std::string_view mark, std::string_view replacement) {
    // An empty mark is found at 0, so the replacement is then put in front of the text.
    if (const std::size_t place = text.find(mark); place != std::string::npos)
        text.replace(place, mark.size(), replacement);
    return text;
}

} // namespace zimo
