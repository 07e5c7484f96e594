#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zimo {

/// Records that a preference keeps in one text, a line each, with their fields joined by one character.
/// No field holds a line break, and none but the last holds that character.
struct RecordLines {
    using Record = std::vector<std::string>;

    std::size_t fieldCount;
    char fieldBreak = '\t';

    /// The lines of `text` that have all the fields, the last of which is the rest of its line. Other
    /// lines, which no run writes, are left out.
    std::vector<Record> read(std::string_view text) const;
    /// Each record ends in a line break.
    std::string write(const std::vector<Record>& records) const;
};

} // namespace zimo
