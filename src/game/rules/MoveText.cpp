/*
 * Writes and reads moves as text. appendMoveRecord and parseMoveText must agree on field order and
 * separators. Reading cuts pieces off the front of a view until it is empty, first records and
 * then their fields.
 */
#include "game/rules/MoveText.h"

#include <charconv>

#include <fmt/core.h>

namespace zimo {

namespace {

constexpr std::string_view recordSeparator = "###";
constexpr std::size_t fieldsPerRecord = 5;

/// Removes the text up to the first separator, and returns it without the separator.
std::string_view takePiece(std::string_view& text, std::string_view separator) {
    const std::size_t end = text.find(separator);
    const std::string_view piece = text.substr(0, end);
    // Without a further separator the whole rest is the piece and the text becomes empty, which
    // ends the caller's loop.
    text.remove_prefix(end == text.npos ? text.size() : end + separator.size());
    return piece;
}

std::vector<int> parseFields(std::string_view record) {
    std::vector<int> fields;
    while (!record.empty()) {
        const std::string_view field = takePiece(record, ",");
        // emplace_back adds a 0 and from_chars leaves it there on failure, so a bad field keeps
        // its place: "3,x,31" gives 3, 0, 31.
        std::from_chars(field.data(), field.data() + field.size(), fields.emplace_back());
    }
    return fields;
}

} // namespace

void appendMoveRecord(std::string& text, const MoveRecord& record) {
    if (!text.empty())
        text += recordSeparator;
    text += fmt::format("{},{},{},{},{:d}", record.tokenId, record.from, record.to, record.forward,
                        record.reachesHome);
}

std::vector<MoveRecord> parseMoveText(std::string_view text) {
    std::vector<MoveRecord> records;
    while (!text.empty()) {
        const std::vector<int> fields = parseFields(takePiece(text, recordSeparator));
        // Fields after the fifth are ignored.
        if (fields.size() >= fieldsPerRecord)
            records.push_back({fields[0], fields[1], fields[2], fields[3], fields[4] == 1});
    }
    return records;
}

} // namespace zimo
