/*
 * Picks a row of the language table from the device's code, then fills one map of texts from that
 * row's file and from the English one. The chosen language is loaded first and later files only
 * fill gaps, so the order of loading decides which text wins.
 */
#include "ui/LanguageManager.h"

#include "app/EngineNames.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/system/Host.h"
#include "ui/StringUtil.h"

#include <algorithm>

#include <rapidjson/document.h>

namespace zimo {
namespace {

constexpr std::string_view englishFile = "config.json";

struct Language {
    std::string_view code;
    std::string_view file; ///< Empty for a language that has no translation.
};

/// A language's index is its place here.
constexpr Language languages[] = {
    {"en", englishFile},
    {"zh", "cn.json"},
    {"fr", "fr.json"},
    {"it"},
    {"de", "de.json"},
    {"es"},
    {"nl", "du.json"},
    {"ru", "ru.json"},
    {"ko", "ko.json"},
    {"ja", "ja.json"},
    {"hu"},
    {"pt", "pt.json"},
    {"ar", "ar.json"},
    {"nb"},
    {"pl"},
    {"tr"},
    {"uk"},
    {"ro"},
    {"bg"},
    {"hi", "hi.json"},
    {"in", "in.json"},
};

} // namespace

LanguageManager::LanguageManager() : language(getLanguageType()) {
    setLanguageFile();
}

int LanguageManager::getLanguageType() {
    const std::string code = getHost().getLanguageCode();
    log("LanguageManager languageCode = %s", code.c_str());
    // Matching by prefix lets a code with a region find its language: "pt-BR" matches "pt" and
    // gives 11. The first matching row wins, and a code that matches none counts as English.
    const auto* match =
        std::ranges::find_if(languages, [&](const Language& row) { return StartsWith(code, row.code); });
    return match == std::end(languages) ? english : static_cast<int>(match - languages);
}

void LanguageManager::setLanguageFile() {
    // Only the file changes for a language without a translation; `language` keeps its index, so
    // "it" still reports 3 while showing English texts.
    std::string_view file = languages[language].file;
    if (file.empty()) {
        log("Unknown language. Use english");
        file = englishFile;
    }
    if (!addMissingTexts(file))
        warn("Language file parsing error!");
    // This fills the keys that the first file lacks, and still runs when that file could not be
    // parsed.
    if (language != english && !addMissingTexts(englishFile))
        warn("Language file parsing error for document Default!");
}

bool LanguageManager::addMissingTexts(std::string_view file) {
    rapidjson::Document document;
    document.Parse(files::readText(file).c_str());
    // GetObject needs an object at the root. An empty text is a parse error too, and on failure
    // the map stays as it was.
    if (document.HasParseError() || !document.IsObject())
        return false;
    // Values that are not strings are skipped, and try_emplace leaves a key that is already
    // present untouched.
    for (const auto& member : document.GetObject())
        if (member.value.IsString())
            texts.try_emplace(member.name.GetString(), member.value.GetString());
    return true;
}

std::string LanguageManager::getStringForKey(std::string_view key) const {
    // The map's transparent comparison finds a string_view without building a string from it.
    if (const auto text = texts.find(key); text != texts.end())
        return text->second;
    log("LanguageManager NO key found :: %s", std::string(key).c_str());
    return {};
}

std::string tr(std::string_view key) {
    return LanguageManager::getInstance()->getStringForKey(key);
}

std::string trUpper(std::string_view key) {
    return StringUtil::toUpper(tr(key));
}

} // namespace zimo
