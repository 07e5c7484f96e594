#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zimo {

class StringUtil {
public:
    /// Splits at every one of the separator characters. Empty pieces are kept, except for a last one.
    static std::vector<std::string> splitString(std::string_view text, std::string_view separators);

    /// Only ASCII letters change.
    static std::string toUpper(std::string text);
    static std::string toLower(std::string text);

    static void ltrim(std::string& text);
    static void rtrim(std::string& text);
    static void trim(std::string& text);
    static std::string ltrim_copy(std::string text);
    static std::string rtrim_copy(std::string text);
    static std::string trim_copy(std::string text);

    /// The decimal number that the text begins with, after any white space; 0 when there is none or it
    /// does not fit.
    static int toInt(std::string_view text);

    /// At most `maxBytes` from the start; a character is never cut in two.
    static std::string cut(std::string_view text, std::size_t maxBytes);
    /// A name up to its first space, cut in the same way.
    static std::string firstName(std::string_view name, std::size_t maxBytes = 10);

    /// The text with the first occurrence of `mark`, if there is one, replaced.
    static std::string replaceFirst(std::string text, std::string_view mark, std::string_view replacement);
};

} // namespace zimo
