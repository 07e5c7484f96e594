/*
 * Starts the app at its splash screen and follows it to the login choice or the home menu, with
 * the server reachable, unreachable or silent. The tests use the app's own FireBaseAuth,
 * FireBaseDB and Storage, whose state outlasts a scene, so restartSplash acts as a later start
 * that remembers the login. The waits are in game time, and several tests depend on which side of
 * a time limit they fall.
 */
#include "screens/SplashScreen.h"

#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "records/User.h"
#include "screens/HomeScreen.h"
#include "support/FacebookProvider.h"
#include "support/GameHarness.h"
#include "support/RawSocket.h"
#include "support/TestServer.h"
#include "ui/Storage.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace zimo {
namespace {

using test::find;
using test::findPicture;

struct SplashScreenTest : test::GameTest {
    bool reachesLogIn() {
        return stepUntil([] { return findPicture("guest.png"); });
    }
    // The short default suits a start that gets its answer; tests that sit out a time limit pass a
    // longer one.
    bool reachesMenu(double seconds = 2) {
        return stepUntil([] { return find<HomeScreen>(); }, seconds);
    }
    void restartSplash() { showScene(SplashScreen::scene()); }
};

TEST_F(SplashScreenTest, AFirstStartMakesAGuest) {
    launchOnline();
    ASSERT_TRUE(reachesLogIn());
    EXPECT_FALSE(findPicture("loadingImage.png"));

    // The Facebook login fails, and the choice stays.
    tapPicture("fb.png");
    pressBack();
    EXPECT_FALSE(reachesMenu());
    tapPicture("guest.png");
    ASSERT_TRUE(reachesMenu());
    EXPECT_THAT(host.calls, testing::Contains("showInterstitial"));
    EXPECT_TRUE(test::findText(Storage::getUser()->getN()));
    EXPECT_TRUE(test::findText("5000"));
    EXPECT_EQ(music, "scrap.mp3");
}

TEST_F(SplashScreenTest, AFacebookUserGoesStraightOnAtTheNextStart) {
    // The provider knows a single token. The test server asks it whether the login that the host
    // reports is genuine.
    const test::FacebookProvider provider({{"token", {"42", "Ada Lovelace"}}});
    const test::TestServer linked([&](server::Options& options) { options.facebookUrl = provider.url(); });
    launch(linked.url());
    ASSERT_TRUE(reachesLogIn());
    host.acceptFacebookLogin("42", "Ada Lovelace", "token");
    tapPicture("fb.png");
    ASSERT_TRUE(reachesMenu());
    EXPECT_TRUE(test::findText("Ada"));

    restartSplash();
    // No button is tapped this time: the remembered login leads to the menu.
    EXPECT_TRUE(reachesMenu());
}

TEST_F(SplashScreenTest, AFacebookSignInThatCannotBeCheckedInTimeLeavesTheChoiceOpen) {
    // It takes the connection and never answers.
    const test::LoopbackListener silent(8);
    const test::TestServer unchecked([&](server::Options& options) {
        options.facebookUrl = fmt::format("http://127.0.0.1:{}/me", silent.port());
        // The server gives up its check after 0.3 seconds, far within the 5 that the test waits
        // for the menu.
        options.facebookTimeoutMs = 300;
    });
    launch(unchecked.url());
    ASSERT_TRUE(reachesLogIn());
    host.acceptFacebookLogin("42", "Ada Lovelace", "token");
    tapPicture("fb.png");
    EXPECT_FALSE(reachesMenu(5));
    EXPECT_NE(FireBaseAuth::getInstance()->getUserLogInState(), UserLogInState::FB_USER_SAVED);
    // A loader left on the scene would mean that the sign-in still counts as running.
    EXPECT_FALSE(director().getRunningScene()->getChildByTag(CustomLayerColor::progressLoaderTag));
    tapPicture("guest.png");
    EXPECT_TRUE(reachesMenu());
}

TEST_F(SplashScreenTest, AfterAnOfflineStartTheWalletFollowsTheServerAgain) {
    launchOnline();
    ASSERT_TRUE(reachesLogIn());
    step(0.2);
    // With the first start's listener gone, the new balance can reach the menu only through what
    // the restarted splash sets up.
    FireBaseDB::getInstance()->removeUserLogInListener();
    setOutage(true);
    restartSplash();
    ASSERT_TRUE(reachesMenu());

    server().seed(server::Db::Main, "S/" + FireBaseAuth::getInstance()->getCurrentUserId() + "/c", 12'500);
    setOutage(false);
    // 12,500 is shown shortened, as 12.5K.
    EXPECT_TRUE(stepUntil([] { return test::findText("12.5K"); }));
}

TEST_F(SplashScreenTest, AGuestGetsToTheMenuThoughSigningInFails) {
    launchOffline();
    step(0.5);
    // The game is told that it is connected though no server can be reached, so it tries to sign
    // in and fails.
    host.reportConnection(true);
    ASSERT_TRUE(stepUntil([] { return findPicture("loadingImage.png"); }));
    ASSERT_TRUE(reachesLogIn());
    tapPicture("guest.png");
    EXPECT_TRUE(reachesMenu(16));
    // The menu opens even with no user stored.
    EXPECT_FALSE(Storage::getUser());
}

TEST_F(SplashScreenTest, BothWaitsForASignInEndAndALateAnswerReachesTheMenu) {
    launchOnline();
    // The account is made, but the database leaves its profile request unanswered.
    const auto& database = FireBaseDB::getInstance()->getRoot();
    database.GoOffline();
    step(0.2);
    host.reportConnection(true);
    step(16);
    EXPECT_TRUE(findPicture("loadingImage.png"));
    // The loading picture still stands after 16 seconds and gives way to the choice within one
    // more.
    ASSERT_TRUE(stepUntil([] { return findPicture("guest.png"); }, 1));

    tapPicture("guest.png");
    EXPECT_FALSE(reachesMenu(14));
    EXPECT_TRUE(test::findText(tr("connecting")));
    // The menu was not there after 14 seconds and has to come within the next 2, so this wait ends
    // at about 15.
    ASSERT_TRUE(reachesMenu());
    EXPECT_TRUE(stepUntil([] { return test::findText(tr("no_answer")); }, 1));

    database.GoOnline();
    // The profile that arrives late fills in the menu that is already open.
    ASSERT_TRUE(stepUntil([] { return test::findText("5000"); }));
    EXPECT_TRUE(test::findText(Storage::getUser()->getN()));
}

} // namespace
} // namespace zimo
