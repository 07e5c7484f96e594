#pragma once

#include <string>

namespace host {

struct Locale {
    /// Such as "en" or "pt". Indonesian is "in", as the game expects.
    std::string language = "en";
    /// Such as "BR"; empty when the locale names none.
    std::string country;
};

/// From LANGUAGE, LC_ALL, LC_MESSAGES and LANG: the first that is set gives the language, and the first
/// that names a country gives that.
Locale readLocale();

} // namespace host
