#include "screens/profile/ProfileName.h"

namespace zimo {

std::optional<std::string> nameToSave(std::string text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::nullopt;
    text.erase(0, start);
    return text;
}

} // namespace zimo
