/*
 * Joins die faces and a move count with "~" and reads such texts back, giving an empty result for
 * one that does not fit.
 */
#include "online/DiceText.h"

#include "game/rules/DiceRules.h"
#include "ui/StringUtil.h"

#include <algorithm>

#include <fmt/core.h>

namespace zimo {

std::string formatDiceText(int face, std::int64_t count) {
    return fmt::format("{}~{}", face, count);
}

std::optional<DiceText> parseDiceText(std::string_view text) {
    const auto parts = StringUtil::splitString(text, "~");
    if (parts.size() < 2)
        return {};
    // A missing face stands for 1, so "~12" reads as face 1 at count 12.
    const int face = parts[0].empty() ? 1 : StringUtil::toInt(parts[0]);
    if (!isFace(face))
        return {};
    return DiceText{face, StringUtil::toInt(parts[1])};
}

std::string formatTurnRolls(const std::vector<int>& faces, std::int64_t count) {
    std::string digits;
    for (const int face : faces)
        digits += std::to_string(face);
    return fmt::format("{}~{}", digits, count);
}

std::vector<int> parseTurnRolls(std::string_view text, std::int64_t count) {
    std::vector<int> faces;
    for (const char digit : text.substr(0, text.find('~')))
        faces.push_back(digit - '0');
    // Writing the faces out again checks the separator and the count in one comparison: "66~12"
    // passes for count 12, but fails for 13, as does "66" alone.
    const bool valid = std::ranges::all_of(faces, isFace) && text == formatTurnRolls(faces, count);
    return valid ? faces : std::vector<int>();
}

} // namespace zimo
