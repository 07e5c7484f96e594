/*
 * Pins down the small helpers behind the screens: cutting and shortening texts, listing bet rooms,
 * stored preferences, translations, sounds, avatars and country names. Most checks sit at a
 * boundary or on malformed input, where a change in a helper would first show. The tests on rooms,
 * preferences and sounds depend on their order, since each step builds on what was stored or
 * switched before it.
 */
#include "records/BetRoom.h"
#include "records/DailyBonus.h"
#include "records/User.h"
#include "records/UserStats.h"
#include "support/Harness.h"
#include "ui/SoundHandler.h"
#include "ui/Storage.h"
#include "ui/StringUtil.h"
#include "ui/UserUtility.h"
#include "ui/Utility.h"

#include "engine/io/Files.h"
#include "engine/io/StoredSettings.h"

#include <fstream>

#include <gmock/gmock.h>

namespace zimo {
namespace {

using testing::ElementsAre;
using testing::Pair;
using UiHelpersTest = test::EngineTest;

TEST_F(UiHelpersTest, SplitsAndCutsTexts) {
    // Each separator ends a piece, so a leading or doubled one gives an empty piece, while a
    // trailing one adds nothing.
    EXPECT_THAT(StringUtil::splitString(",a;,b,", ",;"), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(StringUtil::splitString("", ","), ElementsAre());
    EXPECT_THAT(StringUtil::splitString("a,b", ""), ElementsAre("a,b"));
    // The characters just before a and just after z stay as they are, and so does a letter outside
    // ASCII.
    EXPECT_EQ(StringUtil::toUpper("`az{é"), "`AZ{é");
    EXPECT_EQ(StringUtil::trim_copy("\v a b\r\n"), "a b");
    EXPECT_EQ(StringUtil::firstName("Ada King Lovelace"), "Ada");
    EXPECT_EQ(StringUtil::firstName("Bartholomews"), "Bartholome");
    // The cut counts bytes but splits no character: three of these take 9 bytes, and a fourth
    // would make 12, beyond the ten that the name above was cut to.
    EXPECT_EQ(StringUtil::firstName("さくらもち"), "さくら");
    EXPECT_EQ(Utility::HexToRGB("#02428c"), (Color{2, 66, 140}));
    // With eight digits the first pair is the alpha, which Color takes last: 80 becomes 128.
    EXPECT_EQ(Utility::HexToRGB("#80FF0000"), (Color{255, 0, 0, 128}));
}

TEST_F(UiHelpersTest, ShortensCoinAmounts) {
    // Amounts are cut, not rounded, so 1599 gives 1.5K and 999,999 does not become 1000K. The
    // decimal is left out only when the division is exact: 5000 gives 5K, but 1050 gives 1.0K.
    for (const auto& [coins, text] : std::map<std::int64_t, std::string>{{999, "999"},
                                                                         {1050, "1.0K"},
                                                                         {1599, "1.5K"},
                                                                         {5000, "5K"},
                                                                         {999'999, "999.9K"},
                                                                         {1'000'000, "1M"},
                                                                         {1'005'000, "1.0M"},
                                                                         {12'300'000'000, "12.3B"}})
        EXPECT_EQ(CommonGameUtils::getCoinCountText(coins, 1000), text);
    // The second argument is the amount from which shortening starts, so 9999 stays whole below
    // 10,000.
    EXPECT_EQ(CommonGameUtils::getCoinCountText(9999, 10'000), "9999");
}

TEST_F(UiHelpersTest, ListsTheActiveBetRoomsByFee) {
    const auto rooms = [](bool onlyActive, int kind) {
        std::vector<std::pair<std::int64_t, std::int64_t>> list;
        for (const BetRoom* room : CommonGameUtils::getBetRooms(onlyActive, kind))
            list.emplace_back(room->getId(), room->getE());
        return list;
    };
    // Nothing has been stored yet, so these are the built-in rooms; the check must come before the
    // calls that replace them.
    EXPECT_EQ(rooms(true, 0).size(), 9u);
    EXPECT_EQ(CommonGameUtils::getBetAmount("r3"), "10000");

    // Covers odd entries: 750.9 loses its fraction, 1e300 is held at INT32_MAX, and the key
    // without a number is dropped. The list is ordered by fee, so room 12 comes before room 3.
    Storage::setBetRooms(R"({"r3": 10000, "r12": 750.9, " ": 5, "r5": 1e300})");
    Storage::setActiveBetRooms("12, 3");
    Storage::setFourPlayerActiveBetRooms("");
    EXPECT_THAT(rooms(false, 0), ElementsAre(Pair(12, 750), Pair(3, 10000), Pair(5, INT32_MAX)));
    EXPECT_THAT(rooms(true, 0), ElementsAre(Pair(12, 750), Pair(3, 10000)));
    EXPECT_THAT(rooms(true, 1), ElementsAre());
    // Kind 2 follows neither of the lists set above: room 5 is in neither of them and still comes
    // out.
    EXPECT_THAT(rooms(true, 2), ElementsAre(Pair(3, 10000), Pair(5, INT32_MAX)));

    // Valid JSON that is not an object gives no rooms at all.
    Storage::setBetRooms("[1]");
    EXPECT_THAT(rooms(false, 0), ElementsAre());
}

TEST_F(UiHelpersTest, PreferencesSurviveARestart) {
    const std::string file = dataFolder + "/restart.json";
    StoredSettings::getInstance().open(file);
    EXPECT_EQ(Storage::getUser(), nullptr);
    EXPECT_EQ(Storage::getDailyRewardData()->getDC(), 1);

    auto* user = make<User>();
    user->setN("Zoë");
    Storage::setUser(user);
    Storage::setUserStats(make<UserStats>());
    Storage::setSound(false);
    Storage::setLastServerId(3);
    Storage::setLastUsedBetId(4, 7);
    Storage::setInitialKickStartTurnCount(0);
    stepFrame();

    // Opening another file stands in for a restart. Sound is on there, which shows that the first
    // file's values have left memory, so what is read after reopening it comes from the disk.
    StoredSettings::getInstance().open(dataFolder + "/another.json");
    ASSERT_TRUE(Storage::isSound());
    StoredSettings::getInstance().open(file);
    EXPECT_FALSE(Storage::isSound());
    EXPECT_EQ(Storage::getLastServerId(), 3);
    EXPECT_EQ(Storage::getLastUsedBetId(4), 7);
    // The last bet is kept separately for each first argument: 7 was stored for 4, so 2 still
    // gives 0.
    EXPECT_EQ(Storage::getLastUsedBetId(2), 0);
    // 0 was stored above, yet 5 is read: a zero does not count as a value here.
    EXPECT_EQ(Storage::getInitialKickStartTurnCount(), 5);
    EXPECT_NE(Storage::getUserStats(), nullptr);

    // The reset drops the statistics but keeps the user.
    Storage::resetUserData();
    EXPECT_EQ(Storage::getUserStats(), nullptr);
    EXPECT_EQ(Storage::getUser()->getN(), "Zoë");
}

TEST_F(UiHelpersTest, TextsFallBackOnEnglish) {
    // A region after a hyphen or an underscore is accepted, and an unknown code gives 0, the index
    // of English.
    for (const auto& [code, index] : std::map<std::string, int>{{"en", 0},
                                                                {"zh-TW", 1},
                                                                {"it", 3},
                                                                {"nl", 6},
                                                                {"pt_BR", 11},
                                                                {"ar", 12},
                                                                {"in", 20},
                                                                {"x", 0}}) {
        host.language = code;
        EXPECT_EQ(LanguageManager::getLanguageType(), index) << code;
    }

    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before any text is looked up.
    std::ofstream(dataFolder + "/de.json") << R"({"yes": "Jawohl", "no": 7})";
    files::setSearchPaths({dataFolder});
    host.language = "de";
    EXPECT_EQ(tr("yes"), "Jawohl");
    // The German value is a number and not a text, so the English one is used. A key found in
    // neither language gives an empty text and a line in the log.
    EXPECT_EQ(trUpper("no"), "NO");
    EXPECT_EQ(tr("nothing"), "");
    EXPECT_TRUE(logged("NO key found :: nothing"));
}

TEST_F(UiHelpersTest, SoundsFollowTheSwitches) {
    SoundHandler::playSound(menuMusic);
    EXPECT_EQ(music, menuMusic);
    SoundHandler::toggleMusic(false);
    // With the music off, the menu music does not start, but an effect is still played.
    SoundHandler::playSound(menuMusic);
    SoundHandler::playSound("hit.mp3");
    EXPECT_EQ(music, "");

    Storage::setSound(false);
    SoundHandler::playSound("popup.mp3");
    EXPECT_THAT(effects, ElementsAre("hit.mp3"));
    // The two switches are independent: the music returns although the sound is still off.
    SoundHandler::toggleMusic(true);
    EXPECT_EQ(music, menuMusic);
}

TEST_F(UiHelpersTest, NamesAvatarsAndCountries) {
    host.settings.pictureServiceUrl = "https://pictures.test/";
    // Only plain numbers within the range of avatars become a file name: 21 lies beyond it and 07
    // has a leading zero, so both come back unchanged.
    for (const auto& [value, picture] : std::map<std::string, std::string>{
             {"7", "avatar_7.png"},
             {"robo_avtar2", "avatar_robot.png"},
             {"", "avatar_9.png"},
             {"21", "21"},
             {"07", "07"},
             {"fb_42", "https://pictures.test/42/picture?width=145&height=145"}})
        EXPECT_EQ(UserUtility::getAvtar(value), picture);
    EXPECT_EQ(UserUtility::getInstance()->getCountryName("fr"), "France");
    EXPECT_EQ(UserUtility::getInstance()->getCountryName("q1"), "q1");
}

} // namespace
} // namespace zimo
