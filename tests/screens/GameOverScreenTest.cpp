/*
 * Shows the result of an online match and measures where coins and avatars stand and which colour
 * the coins have. Each round writes a finished match to the test server, opens the screen and
 * waits until the result has been read and drawn. Both tests go through matches of three and of
 * four seats, because the second place looks different in each.
 */
#include "screens/gameover/GameOverScreen.h"

#include "records/PlayerStatus.h"
#include "screens/MenuDevice.h"
#include "ui/CustomImageDownloader.h"
#include "ui/Makers.h"

namespace zimo {
namespace {

using test::findPicture;
using test::findText;
using Json = wire::Value;

struct GameOverScreenTest : testing::Test, test::MenuDevice {
    /// Signed in, as the reading of a result needs.
    GameOverScreenTest() { arriveAtBareMenu(); }

    /// The online result of a match of that many seats, where the user came second with 900 coins.
    void showResult(int seatCount) {
        // The key differs by seat count, "match3" and "match4", so the rounds of one test do not
        // read each other's result.
        const std::string matchKey = "match" + std::to_string(seatCount);
        Json::Map winners{{"w1", "p2"}, {"w2", "p1"}, {"c1", 2100}, {"c2", 900}};
        if (seatCount == 4)
            winners.insert({{"w3", "p4"}, {"c3", 800}});
        // Must be on the server before the screen is asked to show it, as the status below hands
        // over little more than the key. The user is u1 and thus p1, whom w2 names as second.
        server().seed(server::Db::Main, "G/" + matchKey + "/O",
                      Json::Map{{"u1", FireBaseAuth::getInstance()->getCurrentUserId()},
                                {"W", winners},
                                {"U", Json::Map{{"c", seatCount}}}});
        showScene(GameOverScreen::scene());
        auto* status = make<PlayerStatus>();
        status->mapToData({{"id", matchKey}, {"w", "p1"}, {"s", 1}});
        test::find<GameOverScreen>()->showMultiplayerWinningScreen(status);
        // An ASSERT leaves only this method, not the test that called it. Callers therefore wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(stepUntil([] { return findText(trUpper("home")); }));
        ASSERT_TRUE(findPicture("1st_panel.png")) << testing::PrintToString(test::shownTexts());
    }

    static Rect worldBox(const Node* node) { return node->getWorldBoundingBox(); }
};

TEST_F(GameOverScreenTest, CoinsStartAtTheMiddleOfTheirPlateAndOnlyTheSecondOfThreeAreBlue) {
    for (const int seatCount : {3, 4}) {
        SCOPED_TRACE(seatCount);
        ASSERT_NO_FATAL_FAILURE(showResult(seatCount));
        const Rect secondPlate = worldBox(findPicture("2nd_coins.png"));
        Label* second = findText("900");
        ASSERT_TRUE(second);
        // The left edge of the number, not its middle, belongs at the middle of the plate.
        EXPECT_FLOAT_EQ(worldBox(second).left(), secondPlate.centre().x);
        EXPECT_FLOAT_EQ(worldBox(second).centre().y, secondPlate.centre().y);
        const Color blue{0x62, 0xc4, 0xff};
        EXPECT_EQ(second->getTextColor(), seatCount == 3 ? blue : colors::white);

        const Rect firstPlate = worldBox(findPicture("winner_coins.png", findPicture("1st_panel.png")));
        // The 2100 coins of the winner are shown shortened to 2.1K, while 900 appears in full.
        EXPECT_FLOAT_EQ(worldBox(findText("2.1K")).left(), firstPlate.centre().x);
        EXPECT_EQ(findText("2.1K")->getTextColor(), colors::white);
    }
}

TEST_F(GameOverScreenTest, TheSecondOfFourLowersItsAvatarToTheMiddleOfThePanel) {
    // Gives the height of the avatar's centre as a share of the panel's height, whatever the
    // screen's scale. With a panel from 200 to 400 and a centre at 310, it is 110 / 200 = 0.55.
    const auto avatarHeight = [](std::string_view panelPicture) {
        Node* panel = findPicture(panelPicture);
        const Rect area = worldBox(panel);
        return (worldBox(test::find<CustomImageDownloader>(panel)).centre().y - area.bottom()) /
               area.size.height;
    };
    for (const auto& [seatCount, second] : {std::pair{3, 0.55f}, {4, 0.5f}}) {
        SCOPED_TRACE(seatCount);
        ASSERT_NO_FATAL_FAILURE(showResult(seatCount));
        EXPECT_NEAR(avatarHeight("1st_panel.png"), 0.55f, 1e-4f);
        EXPECT_NEAR(avatarHeight("2nd_panel.png"), second, 1e-4f);
    }
}

} // namespace
} // namespace zimo
