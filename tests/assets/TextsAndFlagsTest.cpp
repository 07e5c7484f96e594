/*
 * Checks the language files and the country table in the asset folder. For each listed language,
 * the first test reads the file with readTexts and compares its keys, and the placeholders within
 * each text, with config.json, the English file. The second walks countryName.txt line by line and
 * wants a unique code and a flag picture for each country.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <rapidjson/document.h>
#include <rapidjson/istreamwrapper.h>

namespace {

const std::filesystem::path assetDir = ZIMO_ASSET_DIR;

using Texts = std::map<std::string, std::string>;

/// Reads a language file. It must be valid UTF-8 and give each key one text that is not empty.
Texts readTexts(const std::string& language) {
    std::ifstream file(assetDir / (language + ".json"));
    rapidjson::IStreamWrapper stream(file);
    rapidjson::Document document;
    document.ParseStream<rapidjson::kParseValidateEncodingFlag>(stream);
    if (document.HasParseError() || !document.IsObject()) {
        ADD_FAILURE() << "not a JSON object";
        return {};
    }
    Texts texts;
    for (const auto& member : document.GetObject()) {
        const std::string key = member.name.GetString();
        const std::string text = member.value.IsString() ? member.value.GetString() : "";
        EXPECT_NE(text, "") << key;
        EXPECT_TRUE(texts.emplace(key, text).second) << key << " appears twice";
    }
    return texts;
}

/// Everything from a percent sign up to the next letter, such as "%1$s".
std::multiset<std::string> placeholders(const std::string& text) {
    std::multiset<std::string> found;
    for (auto start = text.find('%'); start != text.npos; start = text.find('%', start + 1)) {
        // The search returns npos when only digits or nothing follow, and for a start of 0 the
        // length below would then wrap to 0. In "%1$s" start is 0 and last is 3, which gives four
        // characters.
        const auto last = std::min(text.find_first_not_of("0123456789$", start + 1), text.size());
        found.insert(text.substr(start, last - start + 1));
    }
    return found;
}

TEST(Languages, HaveTheKeysAndPlaceholdersOfEnglish) {
    const Texts english = readTexts("config");
    // A known text with a known placeholder, so the comparisons below cannot pass by finding
    // nothing.
    ASSERT_THAT(placeholders(english.at("fbWelcomeMsg")), testing::ElementsAre("%1$s"));

    for (const char* language : {"ar", "cn", "de", "du", "fr", "hi", "in", "ja", "ko", "pt", "ru"}) {
        SCOPED_TRACE(language);
        Texts unmatched = readTexts(language);
        for (const auto& [key, original] : english) {
            // Taking each English key out leaves just the surplus keys in the map for the check
            // after the loop.
            const auto translation = unmatched.extract(key);
            if (translation.empty())
                ADD_FAILURE() << key << " is missing";
            else
                EXPECT_EQ(placeholders(translation.mapped()), placeholders(original)) << key;
        }
        EXPECT_THAT(unmatched, testing::IsEmpty()) << "English lacks these keys";
    }
}

TEST(Countries, EachHasANameACodeOfItsOwnAndAFlag) {
    std::ifstream table(assetDir / "countryName.txt");
    std::set<std::string> codes;
    for (std::string line; std::getline(table, line);) {
        ASSERT_THAT(line, testing::MatchesRegex("[^#]+#[A-Z]{2}"));
        // The pattern above guarantees the two letters: "Nepal#NP" gives "NP" and then
        // flags/np.webp.
        std::string code = line.substr(line.size() - 2);
        std::ranges::transform(code, code.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(codes.insert(code).second) << line;
        EXPECT_TRUE(std::filesystem::exists(assetDir / "flags" / (code + ".webp"))) << line;
    }
    // A table that cannot be opened yields no lines and no failure in the loop, so the count
    // catches it.
    EXPECT_GT(codes.size(), 200U);
}

} // namespace
