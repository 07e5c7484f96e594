#pragma once

#include "app/Singleton.h"

#include <map>
#include <string>
#include <string_view>

namespace zimo {

/// The font of every label.
inline constexpr auto gameFont = "PoetsenOne-Regular.ttf";

/// The game's texts in the device's language, which is read once. Engine thread only.
class LanguageManager : public Singleton<LanguageManager> {
public:
    static constexpr int english = 0;

    LanguageManager();

    /// Falls back on English. Empty, with a log line, when that lacks the key too.
    std::string getStringForKey(std::string_view key) const;
    int getLanguage() const { return language; }

    /// The index of the language that the device is set to.
    static int getLanguageType();
    static bool StartsWith(std::string_view text, std::string_view prefix) {
        return text.starts_with(prefix);
    }

private:
    using Texts = std::map<std::string, std::string, std::less<>>;

    void setLanguageFile();
    bool addMissingTexts(std::string_view file);

    int language = english;
    Texts texts;
};

/// The translated text of a key.
std::string tr(std::string_view key);
/// The same with its ASCII letters in upper case.
std::string trUpper(std::string_view key);

} // namespace zimo
