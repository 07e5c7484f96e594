// What the tour cannot reach: every file and language key that the game's sources name must exist.

#include "app/EngineNames.h"
#include "engine/io/Files.h"
#include "engine/render/SpriteFrame.h"
#include "online/chat/ChatMessage.h"
#include "support/GameHarness.h"
#include "ui/LanguageManager.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <fmt/core.h>

namespace {

using namespace zimo;
using NamedAssets = test::GameTest;

/// The first group of every match in the game's sources.
std::set<std::string> namedInSources(const char* pattern) {
    // The pattern needs a capturing group, because only group 1 of a match is collected.
    const std::regex expression(pattern);
    std::set<std::string> names;
    for (const char* folder : {"app", "backend", "game", "online", "screens", "ui"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::filesystem::path(ZIMO_SOURCE_DIR) / folder)) {
            std::ifstream source(entry.path());
            for (std::string line; std::getline(source, line);) {
                if (line.find('"') == line.npos || line.find("// ") != line.npos)
                    continue;
                for (std::sregex_iterator match(line.begin(), line.end(), expression), end; match != end;
                     ++match)
                    names.insert((*match)[1]);
            }
        }
    return names;
}

TEST_F(NamedAssets, FilesExist) {
    launchOffline();
    // Loading the sheets comes first, because a picture below may be a frame of a sheet and not a
    // file of its own.
    for (const std::string& sheet : namedInSources(R"re("(\w+\.plist)")re"))
        EXPECT_TRUE(loadSpriteSheet(sheet)) << sheet;

    // A text that follows a plus sign is only the end of a name.
    std::set<std::string> names = namedInSources(R"re((?:^|[^+].)"([\w-]+\.(?:png|jpg|mp3))")re");
    // A scan that found next to nothing would let the loop below pass without checking anything.
    ASSERT_GT(names.size(), 100U);
    for (int number = 1; number <= emojiCount; ++number)
        names.insert(readChatValue(emojiChatValue(number)).picture);
    for (const std::string& name : names)
        EXPECT_TRUE(!files::fullPathFor(name).empty() || findSpriteFrame(name)) << name;
}

TEST_F(NamedAssets, LanguageKeysExist) {
    launchOffline();
    // The word boundary keeps out calls such as str("x"), and the closing bracket leaves only
    // calls whose sole argument is a literal.
    std::set<std::string> keys = namedInSources(R"re(\b(?:tr|trUpper|showMessageStrip)\("(\w+)"\))re");
    ASSERT_GT(keys.size(), 30U);
    // The scan finds only literal keys in such calls, so these and the numbered ones are added by
    // hand.
    keys.insert({"sync_game_msg", "quickMatchRetry", "quickMatchRetry_4P"});
    for (int number = 1; number <= cannedMessageCount; ++number)
        keys.insert(fmt::format("messages_{}", number));
    for (const std::string& key : keys)
        EXPECT_NE(tr(key), "") << key;
}

} // namespace
