#pragma once

#include <optional>
#include <string>

namespace zimo {

/// The name that the profile editor saves for the text of its box, or none when the text is refused: a
/// name of spaces alone would show as nothing. Leading spaces are dropped; the rest stays as typed.
std::optional<std::string> nameToSave(std::string text);

} // namespace zimo
