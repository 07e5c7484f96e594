#include "screens/profile/ProfileName.h"

#include <array>
#include <string_view>

namespace zimo {
namespace {

/// The spaces that a keyboard types: the plain one, the no-break space and the ideographic space of
/// East Asian input methods, in UTF-8. Each shows as nothing.
constexpr std::array<std::string_view, 3> spaces = {" ", "\u00A0", "\u3000"};

/// The length of the space that `text` starts with, or 0.
std::size_t leadingSpace(std::string_view text) {
    for (const std::string_view space : spaces)
        if (text.starts_with(space))
            return space.size();
    return 0;
}

} // namespace

std::optional<std::string> nameToSave(std::string text) {
    std::size_t start = 0;
    while (const std::size_t length = leadingSpace(std::string_view(text).substr(start)))
        start += length;
    if (start == text.size())
        return std::nullopt;
    text.erase(0, start);
    return text;
}

} // namespace zimo
