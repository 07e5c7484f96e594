#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zimo {

/// The value of a match's dice node: a face, and the move count that it was rolled for, as in "6~12".
struct DiceText {
    int face = 1;
    int count = 0;

    bool operator==(const DiceText&) const = default;
};

std::string formatDiceText(int face, std::int64_t count);
/// Nothing for a text without a count, or with a face that no die has.
std::optional<DiceText> parseDiceText(std::string_view text);

/// The field "a" of a move that earned another roll: the faces of the turn so far, and the move's count, as
/// in "66~12". A device that takes the turn over may have missed those rolls, and three sixes end a turn.
std::string formatTurnRolls(const std::vector<int>& faces, std::int64_t count);
/// Empty unless the text belongs to that count.
std::vector<int> parseTurnRolls(std::string_view text, std::int64_t count);

} // namespace zimo
