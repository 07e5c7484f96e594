#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Every byte but letters, digits and "-._~" as %XX.
std::string percentEncoded(std::string_view text);

} // namespace engine
