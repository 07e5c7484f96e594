/*
 * Plays the daily reward, the wheel of fortune and the video rewards against a test server whose
 * clock and connection the tests control. Most checks go through gain, which reads the wallet on
 * the server and not the number on the screen, so a reward counts only once it has been booked
 * there. Each call also moves the baseline, so a call left out adds its coins to the next one.
 * Several tests cut the connection in the middle of a claim, to show that a late or repeated
 * request pays once.
 */
#include "engine/core/Clock.h"
#include "engine/core/RandomEngine.h"
#include "engine/render/GlBackend.h"
#include "screens/MenuDevice.h"
#include "screens/rewards/DailyReward.h"
#include "screens/rewards/RewardDays.h"
#include "screens/rewards/VideoReward.h"
#include "screens/rewards/WheelOfFortune.h"

#include <cmath>
#include <set>

#include <gmock/gmock.h>

namespace zimo {
namespace {

using namespace test;

constexpr std::int64_t dayMs = 86'400'000;

struct RewardsTest : testing::Test, MenuDevice {
    RewardsTest() { frameSeconds = 0.05; }

    /// What the server's wallet has gained since the last call.
    std::int64_t gain() {
        // The exchange stores the new balance and yields the old one: after 5000 and then 5200 the
        // result is 200, and the next call counts from 5200.
        const std::int64_t before = std::exchange(wallet, onServer("S")["c"].asInt());
        return wallet - before;
    }
    // A new account starts with this balance, so the first call to gain already measures
    // correctly.
    std::int64_t wallet = 5000;

    void passDays(int days) { setTimeMs(currentTimeMs() + days * dayMs); }

    /// As if the app had been started anew.
    void comeBackAfter(int days) {
        passDays(days);
        // The flag sits on a singleton and outlives the menu, so it is cleared before the menu
        // opens again.
        AppHelper::getInstance()->dailyRewardShown = false;
        HomeScreen::open();
        step(1);
    }

    /// An outage of which the game is not told.
    void silenceServer() {
        setOutage(true);
        step(1);
        // The game now believes it is connected. Its claims are therefore sent and wait for an
        // answer, where a known outage makes them fail at once.
        host.reportConnection(true);
    }

    // Sends the host's message for a rewarded video. Tests also send it when no video was asked
    // for, to show that it then pays nothing.
    void reportVideo() {
        host.send("rewardedCallBack");
        step(0.2);
    }
    long videosShown() const { return std::ranges::count(host.calls, "showRewardVideo"); }

    void spin() {
        chooseText(" Free Spin");
        step(4);
    }
};

TEST_F(RewardsTest, TheLadderClimbsRestartsAndDoubles) {
    arrive();
    chooseText("Day 2");
    // Neither a later day's tile nor a tap at this spot may claim anything.
    tap({110, 20});
    EXPECT_EQ(gain(), 0);
    chooseText("Day 1");
    EXPECT_EQ(gain(), 200);
    comeBackAfter(0);
    EXPECT_FALSE(find<DailyReward>());

    // Days count from the visit before. Day 4 is taken doubled, 2 x 1500 = 3000, and after Day 7
    // the ladder starts again. The last visit skips a day, which also leads back to Day 1, here
    // doubled: 2 x 200 = 400.
    const struct {
        int daysLater;
        const char* tapped;
        int paid;
    } visits[] = {{1, "Day 2", 500},  {1, "Day 3", 1000}, {1, "Double It", 3000},
                  {1, "Day 5", 2000}, {1, "Day 6", 2500}, {1, "Day 7", 3000},
                  {1, "Day 1", 200},  {1, "Day 2", 500},  {2, "Double It", 400}};
    for (const auto& visit : visits) {
        comeBackAfter(visit.daysLater);
        chooseText(visit.tapped);
        EXPECT_EQ(gain(), visit.paid) << visit.tapped;
        EXPECT_FALSE(find<DailyReward>());
    }
}

TEST_F(RewardsTest, TheDailyRewardRedrawnInPartsShowsWhatAWholeDrawShows) {
    // Its day's tile grows and shrinks over the panel, and the menu's wheel turns below the panel's edge.
    useGl();
    arrive();
    ASSERT_TRUE(find<DailyReward>());
    const PixelRect view = director().getView()->getViewport();
    // Only colours are compared, so alpha is made equal on both sides.
    const auto colours = [](Image image) {
        for (Color& pixel : image.pixels)
            pixel.a = 255;
        return image.pixels;
    };
    // The tile is drawn from a picture of it once it has stood for a frame.
    director().drawIfChanged();
    stepFrame();
    // With the last frame forgotten, the next draw covers the whole view and is the base for the
    // partial draws that follow.
    director().forgetDrawnFrame();
    director().drawIfChanged();
    int redrawn = 0;
    for (int frame = 0; frame < 30; ++frame) {
        stepFrame();
        redrawn += director().drawIfChanged();
        ASSERT_TRUE(colours(gl::readView(view)) ==
                    colours(gl::drawToImage(director().batchFrame(), view.width, view.height).value()))
            << "frame " << frame;
    }
    // Every frame had something to redraw, so no comparison was of a picture left standing.
    EXPECT_EQ(redrawn, 30);
}

TEST_F(RewardsTest, ADaysRewardIsPaidOnceHoweverOftenItIsAskedFor) {
    arrive();
    silenceServer();
    tapText("Day 1");
    tapText("Day 1");
    ASSERT_TRUE(stepUntil([] { return findText("Getting..."); }, 1));
    reportVideo();
    step(15);
    EXPECT_FALSE(findText("Getting..."));
    EXPECT_TRUE(findText("Request Failed"));
    EXPECT_FALSE(findText(tr("no_answer")));

    // A second try starts while the first is still unanswered. The gain of 200 at the end, and not
    // 400, shows that the repeated claims count once.
    chooseText("Day 1");
    reportVideo();
    setOutage(false);
    ASSERT_TRUE(stepUntil([] { return !find<DailyReward>(); }));
    step(1);
    EXPECT_FALSE(findText("Getting..."));
    EXPECT_EQ(gain(), 200);
}

TEST_F(RewardsTest, AClaimThatCannotBeSentFailsAtOnceInEveryPopupThatIsOpen) {
    launchOffline();
    ASSERT_TRUE(stepUntil([] { return find<DailyReward>(); }));
    step(1);
    chooseText("Day 1");
    EXPECT_TRUE(findText("Request Failed"));
    EXPECT_FALSE(findText("Getting..."));

    show(make<WheelOfFortune>());
    back();
    // The first failure message has to disappear, so that the next one can only come from the
    // event posted below.
    step(5);
    ASSERT_FALSE(findText("Request Failed"));
    postEvent(events::fail);
    EXPECT_TRUE(findText("Request Failed")) << "the closed wheel took the other popup's listener with it";
}

TEST_F(RewardsTest, EverySegmentPaysTheAmountUnderThePointer) {
    // The picture's amounts, anticlockwise from the top.
    constexpr int painted[] = {100,  50000, 25000, 22500, 20000, 15000, 12500, 10000, 7500,
                               5000, 3000,  2500,  2000,  1500,  1000,  500,   300,   200};
    std::map<int, std::uint32_t> seedOfSegment;
    // Tries seeds until each segment has one that leads to it. The draw repeats the one the wheel
    // makes, so seeding with the same number just before a spin makes that segment win.
    for (std::uint32_t seed = 0; seedOfSegment.size() < std::size(painted); ++seed) {
        seedRandom(seed);
        seedOfSegment[WheelOfFortune::fallingIndexOfNumber(WheelOfFortune::segmentWeights,
                                                           randomInt(0, INT_MAX) % 2375)] = seed;
    }

    arriveAtBareMenu();
    frameSeconds = 0.2;
    std::set<int> won;
    for (const auto& [segment, seed] : seedOfSegment) {
        // A new day brings new free spins, so no round needs a video.
        passDays(1);
        choosePicture("wheel_base_menu.png");
        seedRandom(seed);
        spin();
        step(0.4);
        // The 18 segments span 20 degrees each. A rotation of 400 gives 20, and 20 % 18 = 2, so
        // the pointer stands at 25000.
        const int underPointer = painted[std::lround(findPicture("wheel_base.png")->getRotation() / 20) % 18];
        EXPECT_EQ(gain(), underPointer);
        EXPECT_TRUE(findText("You Win " + std::to_string(underPointer)));
        won.insert(underPointer);
        back();
    }
    // The painted amounts all differ, so as many different wins mean that every segment came up.
    EXPECT_EQ(won.size(), std::size(painted));
}

TEST_F(RewardsTest, ADayHasTwoFreeSpinsAndThreeForAVideo) {
    arriveAtBareMenu();
    choosePicture("wheel_base_menu.png");
    // The number of videos shown in total after each of the day's five spins. The button carries
    // the video picture from the third spin on.
    for (const int videosAfter : {0, 0, 1, 2, 3}) {
        EXPECT_EQ(findPicture("video_ad.png") != nullptr, videosAfter > 0);
        spin();
        EXPECT_EQ(videosShown(), videosAfter);
        EXPECT_GT(gain(), 0);
    }
    EXPECT_TRUE(findText("Come Back Later"));

    back();
    choosePicture("wheel_base_menu.png");
    EXPECT_FALSE(findText(" Free Spin"));
    // A video that nobody asked for does not buy a sixth spin.
    reportVideo();
    step(5);
    EXPECT_EQ(gain(), 0);

    back();
    passDays(1);
    choosePicture("wheel_base_menu.png");
    spin();
    EXPECT_GT(gain(), 0);
    EXPECT_EQ(videosShown(), 3);
}

TEST_F(RewardsTest, AVideoDuringASpinChangesNothingAndLeavingForfeitsTheSpin) {
    arriveAtBareMenu();
    choosePicture("wheel_base_menu.png");
    chooseText(" Free Spin");
    // The winning segment is fixed when the spin starts, so the prize can be read while the wheel
    // still turns.
    const int prize = WheelOfFortune::segmentCoins[find<WheelOfFortune>()->getSelectedIndexNumber()];
    reportVideo();
    step(10);
    EXPECT_EQ(gain(), prize);

    chooseText(" Free Spin");
    choosePicture("back.png");
    // Long enough for the spin to have finished, had the wheel stayed open.
    step(5);
    EXPECT_EQ(gain(), 0);
}

/// The parameter says whether the wheel is closed and opened again before the answer comes.
struct LateSpinTest : RewardsTest, testing::WithParamInterface<bool> {};

TEST_P(LateSpinTest, IsPaidAndCountedOnce) {
    const bool reopened = GetParam();
    arriveAtBareMenu();
    choosePicture("wheel_base_menu.png");
    chooseText(" Free Spin");
    const int prize = WheelOfFortune::segmentCoins[find<WheelOfFortune>()->getSelectedIndexNumber()];
    // The connection goes while the wheel turns, so the claim made when it stops stays unanswered.
    silenceServer();
    ASSERT_TRUE(stepUntil([] { return findText("Getting..."); }, 4));
    step(15);
    EXPECT_TRUE(findText("Request Failed"));
    EXPECT_FALSE(findText(" Free Spin"));

    if (reopened) {
        back();
        choosePicture("wheel_base_menu.png");
        spin();
        EXPECT_EQ(findPicture("wheel_base.png")->getRotation(), 0) << "no spin while a claim is under way";
    }
    setOutage(false);
    // The spin is counted when the server's answer arrives, not when the wheel stops.
    ASSERT_TRUE(stepUntil([] { return spinsToday() == 1; }));
    step(5);
    EXPECT_EQ(gain(), prize);
    // The win is announced only on the wheel that was spun; a reopened one gets the coins without
    // the message.
    EXPECT_EQ(findText("You Win " + std::to_string(prize)) != nullptr, !reopened);

    spin();
    EXPECT_GT(gain(), 0);
    EXPECT_EQ(spinsToday(), 2);
}

INSTANTIATE_TEST_SUITE_P(, LateSpinTest, testing::Bool());

TEST_F(RewardsTest, AVideoFromTheMenuPaysOneToFourThousand) {
    arriveAtBareMenu();
    for (const auto& [opener, action] : {std::pair{"add_bg.png", "Watch"}, {"gift1.png", "Collect"}}) {
        step(4);
        choosePicture(opener);
        tapText(action);
        // The small popup's button hangs below its panel, and all of it plays the video.
        tap(findPicture("collect_btn.png")->getWorldBoundingBox().at(0.5f, 0.1f));
        step(0.8);
        EXPECT_FALSE(find<VideoReward>());
        EXPECT_THAT(gain(), testing::AnyOf(1000, 2000, 3000, 4000));
    }
    // Each popup's button was tapped twice, yet each popup played one video.
    EXPECT_EQ(videosShown(), 2);
}

} // namespace
} // namespace zimo
