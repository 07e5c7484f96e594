#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

} // namespace zimo
