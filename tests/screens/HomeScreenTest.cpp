/*
 * Drives the main menu by taps, the back button and invitation links, and checks which screen or
 * popup is found afterwards. Most tests open the menu directly through openMenu, without a splash
 * screen or automatic popups, after choosing an offline or online launch. Online modes sign in on
 * first use, so some tests do that beforehand to have it out of the way. The steps between inputs
 * matter: they let popups and scene changes finish, and are left out where a test wants two inputs
 * to collide.
 */
#include "screens/HomeScreen.h"

#include "app/AppHelper.h"
#include "backend/FireBaseAuth.h"
#include "engine/scene/ProgressTimer.h"
#include "firebase/App.h"
#include "game/scene/GameScreen.h"
#include "game/setup/TokenSelectionScreen.h"
#include "online/dialogs/ChallangePopUp.h"
#include "online/dialogs/SelectPlayer.h"
#include "online/dialogs/StartChallangePopup.h"
#include "records/DailyBonus.h"
#include "records/User.h"
#include "screens/rewards/DailyReward.h"
#include "screens/rewards/WheelOfFortune.h"
#include "support/GameHarness.h"
#include "support/TestServer.h"
#include "ui/CustomImageDownloader.h"
#include "ui/GenericPopUp.h"
#include "ui/Storage.h"
#include "ui/UtilityLayer.h"

namespace zimo {
namespace {

using test::find;
using test::findText;

struct HomeScreenTest : test::GameTest {
    /// Skips the splash screen, so nobody is signed in, and keeps the automatic popups away.
    void openMenu() {
        // Marks both popups as already shown. This has to come before the scene is made, or one
        // could open over the menu and take the taps.
        AppHelper::getInstance()->dailyRewardShown = AppHelper::getInstance()->spinWheelShown = true;
        showScene(HomeScreen::createScene());
        step(0.2);
    }

    // Waits after the tap for what it opens. To send a second input at once, use tapPicture
    // instead.
    void choose(const Node* button) {
        tap(button);
        step(1);
    }
    void choose(std::string_view picture) { choose(test::findPicture(picture)); }

    // The first online choice signs the player in and then opens a dialog, which Back closes. The
    // menu stays, now with an account.
    void signInAndCloseDialog() {
        choose("multiplayer.png");
        pressBack();
        step(0.5);
    }

    void openLink(const std::string& query) {
        firebase::App::GetInstance()->OpenLink("zimo://play/?" + query);
        step(0.6);
    }
};

TEST_F(HomeScreenTest, ShowsThePlayerAndLeavesOnRequest) {
    launchOffline();
    auto* user = make<User>();
    user->setN("Bartholomews the Third");
    user->setA("5");
    Storage::setUser(user);
    auto* stats = make<UserStats>();
    stats->fromJson(R"({"c": 128500, "xp": 650, "l": 9})");
    // Player and stats are stored before the menu is built, so that it has them to show.
    Storage::setUserStats(stats);
    openMenu();

    // The name is cut to its first ten characters, and 128500 coins are shortened to 128.5K.
    for (const char* text : {"Bartholome", "128.5K", "9"})
        EXPECT_TRUE(findText(text)) << text;
    EXPECT_EQ(find<CustomImageDownloader>()->getImageName(), "avatar_5.png");
    EXPECT_EQ(find<ProgressTimer>()->getPercentage(), 12);
    // The bar starts behind the middle of the level's star, and the coins stand in the middle of the counter.
    const Rect badge = test::findPicture("level_star.png")->getWorldBoundingBox();
    const Rect bar = test::findPicture("progressbar_bg.png")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(bar.left(), badge.centre().x);
    EXPECT_FLOAT_EQ(bar.centre().y, badge.centre().y);
    const Vec2 counter = test::findPicture("coin_bg.png")->getWorldBoundingBox().centre();
    const Vec2 coins = findText("128.5K")->getWorldBoundingBox().centre();
    EXPECT_NEAR(coins.x, counter.x, 0.01f);
    EXPECT_NEAR(coins.y, counter.y, 0.01f);

    // Back only asks whether to leave. NO must close the question and keep the game running, so
    // the second round can ask again.
    pressBack();
    step(0.5);
    choose(findText("NO"));
    EXPECT_FALSE(find<GenericPopUp>());
    EXPECT_FALSE(director().hasEnded());
    pressBack();
    step(0.5);
    choose(findText("YES"));
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(HomeScreenTest, OfflineOnlyTheLocalModesOpen) {
    launchOffline();
    openMenu();
    choose("friends.png");
    EXPECT_TRUE(findText(tr("noInternetTitle")));
    // The message has to be closed first, as it would lie over the menu when the next button is
    // tapped.
    choose(findText(tr("ok")));

    choose("local.png");
    ASSERT_TRUE(find<TokenSelectionScreen>());
    EXPECT_EQ(find<TokenSelectionScreen>()->getGameMode(), LOCAL_MULTIPLAYER_MODE);
    EXPECT_FALSE(find<HomeScreen>());
}

TEST_F(HomeScreenTest, TwoQuickTapsOpenOnePopUp) {
    launchOffline();
    openMenu();
    // No step follows this tap, so the next one comes before the popup has settled. Only the first
    // may count.
    tapPicture("setting.png");
    choose("wheel_base_menu.png");
    EXPECT_TRUE(find<FramedPopUp>());
    EXPECT_FALSE(find<WheelOfFortune>());

    pressBack();
    step(0.5);
    // The same collision with the back button: the question about leaving opens, and the tapped
    // mode must not open behind it.
    tapPicture("local.png");
    pressBack();
    step(1);
    EXPECT_TRUE(findText(tr("game_exit")));
    EXPECT_FALSE(find<TokenSelectionScreen>());
}

TEST_F(HomeScreenTest, EachAutomaticPopUpOpensOnceInARun) {
    launchOffline();
    // Builds a new menu for each visit. It avoids openMenu, which would mark the popups as shown.
    // If both opened together the result would be "rewardwheel", which no expectation allows.
    const auto enter = [this] {
        showScene(HomeScreen::createScene());
        // A popup opens in the frame after the menu's first.
        EXPECT_FALSE(find<DailyReward>() || find<WheelOfFortune>());
        stepFrame();
        return std::string(find<DailyReward>() ? "reward" : "") + (find<WheelOfFortune>() ? "wheel" : "");
    };
    DailyBonus* claim = Storage::getDailyRewardData();
    // The reward was claimed at the very time the clock shows, so none is due yet.
    claim->setT(startTimeMs);
    Storage::setDailyRewardData(claim);
    EXPECT_EQ(enter() + enter(), "");

    // 17 hours later both are due, but each visit opens one at most. The clock stands still over
    // the three visits, so the quiet third one is due to what the run remembers, not to the time.
    setTimeMs(startTimeMs + 17 * 3'600'000);
    for (const char* expected : {"reward", "wheel", ""})
        EXPECT_EQ(enter(), expected);
}

TEST_F(HomeScreenTest, AnOnlineModeSignsInFirstAndStartsTheChosenMatch) {
    launchOnline();
    openMenu();
    choose("multiplayer.png");
    ASSERT_TRUE(find<SelectPlayer>());
    EXPECT_FALSE(find<UtilityLayer>());
    EXPECT_TRUE(findText(Storage::getUser()->getN()));

    choose("3p.png");
    choose(findText("PLAY"));
    EXPECT_TRUE(find<GameScreen>());
    EXPECT_FALSE(find<HomeScreen>());
    const std::string uid = FireBaseAuth::getInstance()->getCurrentUserId();
    // An entry for this user under cmd3P shows that the choice of three players reached the
    // server, not just the screen.
    EXPECT_NE(server().read(server::Db::Lobby, "cmd3P/" + uid), wire::Value());
}

TEST_F(HomeScreenTest, ASignInWithoutAnAnswerGivesTheMenuBack) {
    launchOnline();
    openMenu();
    signInAndCloseDialog();
    // The account exists, so this sign-in waits for the database.
    Storage::setUser(nullptr);
    setOutage(true);
    step(0.2);
    // The device reports a connection although the server does not answer. The menu therefore
    // tries to sign in, where it would otherwise show the message about missing internet.
    host.reportConnection(true);

    choose("friends.png");
    EXPECT_TRUE(findText(tr("connecting")));
    ASSERT_TRUE(stepUntil([] { return findText(tr("no_answer")); }, 15));
    EXPECT_FALSE(find<UtilityLayer>());

    setOutage(false);
    // The sign-in may still finish once the server answers, and the name then appears. The dialog
    // chosen before must stay closed, because the player has had the menu back since.
    ASSERT_TRUE(stepUntil([] { return Storage::getUser(); }));
    EXPECT_TRUE(findText(Storage::getUser()->getN()));
    EXPECT_FALSE(find<ChallangePopUp>());
}

TEST_F(HomeScreenTest, AnInvitationToAnUnknownRoomLeavesAUsableMenu) {
    launchOnline();
    openMenu();
    signInAndCloseDialog();
    // None of these names a usable room. The id becomes part of a database path, as in R/<id>/n,
    // so one with a slash would point to a different place.
    for (const char* query : {"roomId=", "roomId", "roomId=123456789", "roomId=1/2", "roomId=&betRoomId=1"}) {
        openLink(query);
        EXPECT_FALSE(find<GenericPopUp>()) << query;
    }

    openLink("roomId=11111&betRoomId=1");
    // The id begins with a zero, which has to survive, so it must be handled as text and not as a
    // number.
    openLink("roomId=04217&betRoomId=1");
    pressBack();
    step(0.5);
    EXPECT_TRUE(findText("You got an invitation for match with room id   04217"));
    tapText("Accept");
    // The game screen opens first and closes again when the room turns out not to exist. Opening
    // another dialog afterwards shows that the menu still takes input.
    ASSERT_TRUE(stepUntil([] { return find<GameScreen>(); }, 1));
    ASSERT_TRUE(stepUntil([] { return !find<GameScreen>(); }));
    EXPECT_TRUE(find<HomeScreen>());
    choose("friends.png");
    EXPECT_TRUE(find<ChallangePopUp>());
}

TEST_F(HomeScreenTest, ACreatedRoomHasTheChosenSeatsAndCoversTheMenu) {
    launchOnline();
    openMenu();
    choose("friends.png");
    choose(findText("Create Room"));
    choose("3p.png");
    choose(findText("PLAY"));
    ASSERT_TRUE(find<StartChallangePopup>());
    // The id is made up at run time, so the label is recognised by the form of its text, and only
    // inside this popup.
    const auto* id =
        test::findIf<Label>([](Label* label) { return CommonGameUtils::isRoomId(label->getString()); },
                            find<StartChallangePopup>());
    ASSERT_TRUE(id);
    EXPECT_EQ(server().read(server::Db::Lobby, "R/" + id->getString() + "/n"), wire::Value(3));

    // An invitation that arrives while the player's own room is open must not be offered. Back
    // then gives one popup, without an Accept button.
    openLink("roomId=11111&betRoomId=1");
    pressBack();
    step(0.5);
    EXPECT_EQ(test::findAll<GenericPopUp>().size(), 1u);
    EXPECT_FALSE(findText("Accept"));
    EXPECT_FALSE(find<HomeScreen>());
}

} // namespace
} // namespace zimo
