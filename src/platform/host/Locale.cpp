/*
 * Works out the player's language and country from the environment, each taken from the first
 * variable that offers one.
 */
#include "host/Locale.h"

#include "host/System.h"

namespace host {

Locale readLocale() {
    std::string language, country;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // language[_COUNTRY][.codeset][@modifier]; LANGUAGE may list several, with colons between.
        std::string name = environmentVariable(variable);
        name = name.substr(0, name.find_first_of(".@:"));
        const std::size_t separator = name.find('_');
        // The two are settled apart: LANGUAGE=de with only LANG=pt_BR.UTF-8 beside it gives "de"
        // and "BR".
        if (language.empty())
            language = name.substr(0, separator);
        if (country.empty() && separator != name.npos)
            country = name.substr(separator + 1);
    }
    // The codeset is already cut off, so "C.UTF-8" ends as "en" too.
    if (language.empty() || language == "C" || language == "POSIX")
        language = "en";
    return {language == "id" ? "in" : language, country};
}

} // namespace host
