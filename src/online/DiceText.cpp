#include "online/DiceText.h"

#include "ui/StringUtil.h"

#include <fmt/core.h>

namespace zimo {

std::string formatDiceText(int face, std::int64_t count) {
    return fmt::format("{}~{}", face, count);
}

std::optional<DiceText> parseDiceText(std::string_view text) {
    const auto parts = StringUtil::splitString(text, "~");
    if (parts.size() < 2)
        return {};
    const int face = parts[0].empty() ? 1 : StringUtil::toInt(parts[0]);
    if (face < 1 || face > 6)
        return {};
    return DiceText{face, StringUtil::toInt(parts[1])};
}

} // namespace zimo
