/*
 * Splits a text into records and joins records back into one, using the same field character both
 * ways.
 */
#include "ui/RecordLines.h"

#include <algorithm>

namespace zimo {

std::vector<RecordLines::Record> RecordLines::read(std::string_view text) const {
    std::vector<Record> records;
    for (std::size_t start = 0; start < text.size();) {
        // Without a final line break the last line runs to the end of the text; `start` then
        // passes the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        Record fields;
        // Only the first fieldCount - 1 marks split. With three fields, "a\tb\tc\td" gives "a",
        // "b" and "c\td", while "a\tb" gives two and is dropped.
        for (std::size_t field = 1; field < fieldCount; ++field) {
            const std::size_t mark = line.find(fieldBreak);
            if (mark == std::string_view::npos)
                break;
            fields.emplace_back(line.substr(0, mark));
            line.remove_prefix(mark + 1);
        }
        fields.emplace_back(line);
        if (fields.size() == fieldCount)
            records.push_back(std::move(fields));
    }
    return records;
}

std::string RecordLines::write(const std::vector<Record>& records) const {
    std::string text;
    for (const Record& fields : records) {
        for (std::size_t field = 0; field < fields.size(); ++field) {
            if (field > 0)
                text += fieldBreak;
            text += fields[field];
        }
        text += '\n';
    }
    return text;
}

} // namespace zimo
