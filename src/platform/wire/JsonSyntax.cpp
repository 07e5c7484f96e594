/*
 * Scans a JSON text once, building no values, to find the integer `id` of its outermost object.
 * One loop moves between expecting a key, a value or what follows a value, and keeps the open
 * brackets on a heap stack; small token readers advance a shared position. The whole text must fit
 * the grammar, so an id already found is dropped if a later part is malformed.
 */
#include "wire/JsonSyntax.h"

#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

namespace wire {
namespace {

/// Walks the text without recursion, so that no depth of nesting runs out of stack.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text(text) {}

    std::optional<int64_t> objectId() {
        skipSpace();
        // Only looked at here: the loop takes the brace as its first value and pushes it like any
        // other.
        if (peek() != '{')
            return std::nullopt;
        std::vector<char> open;
        std::optional<int64_t> id;
        bool valueIsId = false;
        enum class Next { Value, Key, AfterValue } next = Next::Value;
        while (true) {
            skipSpace();
            if (next == Next::Key) {
                const size_t start = at;
                if (!string())
                    return std::nullopt;
                // Depth 1 is the outermost object, so {"a":{"id":5}} yields no id.
                valueIsId = open.size() == 1 && text.substr(start, at - start) == "\"id\"";
                skipSpace();
                if (!take(':'))
                    return std::nullopt;
                next = Next::Value;
            } else if (next == Next::Value) {
                // Cleared as it is read, or in {"id":[5]} the 5 inside the array would pass for
                // the id.
                const bool isIdValue = std::exchange(valueIsId, false);
                // The last of repeated ids counts, even when it is no integer: {"id":1,"id":"x"}
                // yields nothing.
                if (isIdValue)
                    id.reset();
                if (take('{') || take('[')) {
                    open.push_back(text[at - 1]);
                    skipSpace();
                    const char close = open.back() == '{' ? '}' : ']';
                    // An empty list may close only here, right after its opening bracket. After a
                    // comma a key or value is due, so [1,] is refused.
                    if (take(close))
                        open.pop_back(), next = Next::AfterValue;
                    else
                        next = open.back() == '{' ? Next::Key : Next::Value;
                    continue;
                }
                const size_t start = at;
                if (!scalar())
                    return std::nullopt;
                // An id that is no 64-bit integer leaves this empty, but the scan goes on to check
                // the rest.
                if (isIdValue)
                    id = integer(text.substr(start, at - start));
                next = Next::AfterValue;
            } else {
                if (open.empty()) {
                    skipSpace();
                    // Only white space may follow the outermost object.
                    return at == text.size() ? id : std::nullopt;
                }
                const char close = open.back() == '{' ? '}' : ']';
                if (take(close)) {
                    open.pop_back();
                } else if (take(',')) {
                    next = open.back() == '{' ? Next::Key : Next::Value;
                } else {
                    return std::nullopt;
                }
            }
        }
    }

private:
    // The zero given at the end matches no token, so callers need no bounds check of their own.
    char peek() const { return at < text.size() ? text[at] : '\0'; }

    bool take(char c) {
        if (at >= text.size() || text[at] != c)
            return false;
        ++at;
        return true;
    }

    void skipSpace() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    }

    bool scalar() {
        const char c = peek();
        if (c == '"')
            return string();
        if (c == '-' || (c >= '0' && c <= '9'))
            return number();
        return word("true") || word("false") || word("null");
    }

    bool word(std::string_view name) {
        if (text.substr(at, name.size()) != name)
            return false;
        at += name.size();
        return true;
    }

    bool digits() {
        const size_t start = at;
        while (peek() >= '0' && peek() <= '9')
            ++at;
        return at > start;
    }

    bool number() {
        take('-');
        // Nothing may follow a leading zero but a fraction or exponent. In 01 the number ends
        // after the 0, and the loop then refuses the 1, as it is no comma or bracket.
        if (!take('0') && !digits())
            return false;
        if (take('.') && !digits())
            return false;
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (!digits())
                return false;
        }
        return true;
    }

    bool string() {
        if (!take('"'))
            return false;
        while (at < text.size()) {
            const auto c = static_cast<unsigned char>(text[at++]);
            if (c == '"')
                return true;
            // Control characters must be escaped inside a string. Bytes from 0x80 up pass without
            // a UTF-8 check.
            if (c < 0x20)
                return false;
            if (c != '\\')
                continue;
            const char escaped = peek();
            ++at;
            if (escaped == 'u') {
                for (int i = 0; i < 4; ++i, ++at)
                    if (at >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[at])))
                        return false;
            } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }

    static std::optional<int64_t> integer(std::string_view number) {
        int64_t value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole token must be used up: 1.0 and 1e3 stop early at the point or the e, and
        // 9223372036854775808 is out of range, so none of them is an id.
        if (error != std::errc() || end != number.data() + number.size())
            return std::nullopt;
        return value;
    }

    std::string_view text;
    // Everything before this position has been read. A reader that fails may leave it mid-token,
    // which does no harm because `objectId` then gives up at once.
    size_t at = 0;
};

} // namespace

std::optional<int64_t> jsonObjectId(std::string_view text) {
    return Scanner(text).objectId();
}

} // namespace wire
