/*
 * Drives the launched game through fake host messages and checks what reaches screens and login
 * callbacks. Each test launches online, sets up listeners, sends its messages and then steps the
 * game before it looks at the results.
 */
#include "app/AppHelper.h"
#include "app/FacebookHandler.h"
#include "screens/SplashScreen.h"
#include "support/GameHarness.h"

#include <gmock/gmock.h>

namespace zimo {
namespace {

using testing::ElementsAre;
using AppTest = test::GameTest;

// Records the events in order, so the tests can check their sequence and count as well as their
// arrival.
struct ListeningScreen : CustomLayerColor {
    std::vector<std::string> heard;

    void onPause() override { heard.push_back("pause"); }
    void onResume() override { heard.push_back("resume"); }
    void onNetworkStateChanged(bool connected) override { heard.push_back(connected ? "online" : "offline"); }
};

TEST_F(AppTest, ScreensHearOfTheBackgroundAndTheConnection) {
    launchOnline();
    ASSERT_TRUE(test::find<SplashScreen>());
    step(0.1);
    auto* screen = show(make<ListeningScreen>());
    // Nested under the first screen: it should hear pause and resume, which go down the tree, but
    // not the network change, which stops at the scene's direct children.
    auto* popUp = screen->addChild(make<ListeningScreen>());

    enterBackground();
    enterForeground();
    // None of these replies reports a connection, so the game should count as offline, and the
    // three together should be heard as a single "offline".
    for (const Value& reply : {Value(), Value(ValueMap{}), Value(ValueMap{{"other", true}})})
        host.send("nativeConnectionChangeCallBack", reply);
    step(0.1);
    EXPECT_FALSE(AppHelper::getInstance()->isConnectedToInternet());
    EXPECT_THAT(screen->heard, ElementsAre("pause", "resume", "offline"));
    EXPECT_THAT(popUp->heard, ElementsAre("pause", "resume"));
}

TEST_F(AppTest, AFacebookReplyGoesToTheLatestLogin) {
    launchOnline();
    host.facebookAnswer = {};
    std::vector<std::string> outcomes;
    for (const std::string name : {"first", "second"}) {
        auto* callback = make<FbLogInCallback>();
        // The name is copied, since the loop variable is gone by the time a reply arrives, while
        // outcomes outlives the callbacks and is captured by reference.
        callback->onSuccess = [&, name] { outcomes.push_back(name + " succeeded"); };
        callback->onFail = [&, name] { outcomes.push_back(name + " failed"); };
        FacebookHandler::getInstance()->loginToFaceBook(callback);
    }
    step(0.1);

    // Four replies give three outcomes, all for the second login. A login counts as a success even
    // beside a failure entry, and a logout beside one calls neither callback.
    for (const ValueMap& reply :
         {ValueMap{{"fb_login", R"({"id": "42", "name": "Ada"})"}, {"fb_login_failed", "x"}},
          ValueMap{{"fb_logout", "x"}, {"fb_login_failed", "x"}}, ValueMap{{"fb_login_failed", "x"}},
          ValueMap{{"fb_login", R"({"id": "43"})"}}})
        host.send("nativeFacebookCallBack", reply);
    step(0.1);
    EXPECT_THAT(outcomes, ElementsAre("second succeeded", "second failed", "second succeeded"));
    EXPECT_EQ(FacebookHandler::getInstance()->getFbID(), "43");
    // The last reply carries an id but no name, so the id changes to "43" and the name from the
    // first reply remains.
    EXPECT_EQ(FacebookHandler::getInstance()->getFbName(), "Ada");
}

} // namespace
} // namespace zimo
