/*
 * Runs the game's sign-in, wallet, statistics, profile, bet room and invite link code against a
 * test server. Device launches the game and writes callback results and events into one list, in
 * the order they come, which outcome() takes after a short stretch of game time. A test acts,
 * compares that list, and then compares the copy in Storage with the record on the server. The
 * services are singletons, so tests that need a restart run the earlier launch in a child process.
 */
#include "app/Constants.h"
#include "app/FacebookHandler.h"
#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "backend/Fire_Base.h"
#include "backend/ServerTimeSyncer.h"
#include "engine/core/Clock.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/Lifetime.h"
#include "firebase/App.h"
#include "records/DailyBonus.h"
#include "records/SpinInfo.h"
#include "records/UserStats.h"
#include "support/FacebookProvider.h"
#include "support/GameHarness.h"
#include "support/TestServer.h"
#include "ui/Storage.h"

#include <gmock/gmock.h>

namespace zimo {
namespace {

using server::Db;
using testing::ElementsAre;
using enum UserLogInState;

/// The backend under an empty scene, so that no screen makes requests of its own.
struct Device : test::GameHarness {
    explicit Device(const std::string& folder = {}) : GameHarness(folder) {
        slot.set([this] { heard.push_back("success"); }, [this] { heard.push_back("failure"); });
        for (const char* name : {events::coinUpdate, events::dailyReward, events::spinReward, events::fail})
            subscriptions.push_back(
                listenForEvent(name, [this, name](const Value&) { heard.push_back(name); }));
    }

    void start(const test::TestServer& target) {
        launch(target.url());
        showScene(make<Scene>());
        auth.addFirebaseCallback(&slot);
    }
    // A failed assertion ends just this method, and the calling test goes on. The two entries of
    // the sign-in are taken here, so the test starts with an empty list.
    void startAsGuest() {
        start(server());
        auth.anonymousSignIn();
        ASSERT_THAT(outcome(), ElementsAre("success", events::coinUpdate));
    }

    /// Lets a chain of requests end, and takes the outcomes and events that it brought.
    std::vector<std::string> outcome() {
        step(0.2);
        return std::exchange(heard, {});
    }
    void reconnect() {
        setOutage(false);
        step(5);
    }

    std::string statsPath() const { return "S/" + auth.getCurrentUserId(); }
    std::string profilePath() const { return "U/" + auth.getCurrentUserId(); }
    wire::Value statsOnServer() { return server().read(Db::Main, statsPath()); }

    FireBaseAuth& auth = *FireBaseAuth::getInstance();
    FireBaseDB& database = *FireBaseDB::getInstance();
    CallbackSlot slot;
    std::vector<std::string> heard;
    // Members are destroyed in reverse order, so the subscriptions go before the list that their
    // listeners write to.
    std::vector<Subscription> subscriptions;
};

struct BackendTest : testing::Test, Device {};

TEST(BackendDeathTest, ANewGuestHasProfileAndCoinsAfterBothProgramsRestart) {
    const test::TempFolder deviceData;
    const test::TempFolder serverData;
    const auto keepData = [&](server::Options& options) { options.dataDir = serverData.path(); };
    // The child's failures do not reach the parent's test result, so HasFailure() becomes its exit
    // code, and a code other than 0 fails the assertion. std::_Exit runs no destructors of the
    // enclosing test, so the child leaves both folders to the second run.
    const auto firstRun = [&] {
        const test::TestServer server(keepData);
        Device device(deviceData.path());
        device.start(server);
        EXPECT_EQ(device.auth.getUserLogInState(), NO_USER);
        device.auth.anonymousSignIn();
        EXPECT_THAT(device.outcome(), ElementsAre("success", events::coinUpdate));
    };
    // The game's services are process-wide, so the first run needs a process of its own.
    ASSERT_EXIT((firstRun(), std::_Exit(HasFailure())), testing::ExitedWithCode(0), "");

    test::TestServer server(keepData);
    Device device(deviceData.path());
    device.start(server);
    // The guest comes back from the device's folder before any sign-in call. That is why the list
    // below holds the coin update without a "success".
    ASSERT_EQ(device.auth.getUserLogInState(), GUEST_SAVED);
    device.auth.initAppInitials();
    EXPECT_THAT(device.outcome(), ElementsAre(events::coinUpdate));

    EXPECT_EQ(Storage::getUserStats()->getC(), 5000);
    EXPECT_EQ(server.read(Db::Main, device.statsPath())["c"], 5000);
    EXPECT_EQ(Storage::getUser()->getP(), "f");
    EXPECT_NE(Storage::getUser()->getN(), "");
    EXPECT_EQ(server.read(Db::Main, device.profilePath())["n"], Storage::getUser()->getN());
    EXPECT_NE(Storage::getConfig(), nullptr);
}

TEST(BackendDeathTest, CreditsOfARunThatEndsWithoutWarningArePaidOnceByTheNext) {
    // The values index landed below, so the two lists have to keep the same order.
    enum Moment { BeforeTheyLeave, BeforeTheFirstAnswer, AfterTheAnswers };
    for (const Moment moment : {BeforeTheyLeave, BeforeTheFirstAnswer, AfterTheAnswers}) {
        SCOPED_TRACE(moment);
        const test::TempFolder deviceData;
        const test::TempFolder serverData;
        const auto keepData = [&](server::Options& options) { options.dataDir = serverData.path(); };
        // A prize and a reward, and then the process ends as a kill ends it, with no word to anybody.
        const auto firstRun = [&] {
            test::TestServer server(keepData);
            server.keepChanges();
            Device device(deviceData.path());
            device.start(server);
            device.auth.anonymousSignIn();
            device.outcome();
            device.setOutage(moment == BeforeTheyLeave);
            server.losesNextAnswer = moment == BeforeTheFirstAnswer;
            // The wallet starts at 5000, so the two credits take it to 5700 and then to 6000.
            device.database.updateWinCoins(device.auth.getCurrentUserId(), 700);
            device.database.claimDailyReward(300, 2);
            const auto wallet = [&] { return server.read(Db::Main, device.statsPath())["c"]; };
            // The steps are short so that the run stops as soon as the first credit is on the
            // server, before the second one lands.
            if (moment == BeforeTheFirstAnswer) {
                while (wallet() != 5700)
                    device.step(0.01);
            } else if (moment == AfterTheAnswers) {
                EXPECT_THAT(device.outcome(), testing::Contains(events::dailyReward));
            }
            constexpr std::array landed{5000, 5700, 6000};
            // In the middle case the server has the 700 already, but the device has had no answer,
            // so it still counts both credits as waiting.
            EXPECT_EQ(WalletCredits::waiting(), moment == AfterTheAnswers ? 0 : 2);
            EXPECT_EQ(wallet(), landed[moment]);
            // Leaving here skips the destructors of Device and the server, so they get no last
            // chance to save or send.
            std::_Exit(HasFailure());
        };
        // Signed in again, and once more, it pays what has not landed, and that once.
        const auto nextRun = [&] {
            test::TestServer server(keepData);
            Device device(deviceData.path());
            device.start(server);
            // After the middle case the server holds 5700 and both credits wait. Paying both again
            // would give 6700, so 6000 shows that the 700 was recognised. The second round shows
            // that a further sign-in adds nothing.
            for (int signIn = 0; signIn < 2; ++signIn) {
                device.auth.initAppInitials();
                device.outcome();
                EXPECT_EQ(server.read(Db::Main, device.statsPath())["c"], 6000);
                EXPECT_EQ(WalletCredits::waiting(), 0);
            }
            EXPECT_EQ(Storage::getDailyRewardData()->getDC(), 2) << "The claim was not kept.";
            std::_Exit(HasFailure());
        };
        // Each run is a process of its own, as the game's services are process-wide.
        ASSERT_EXIT(firstRun(), testing::ExitedWithCode(0), "");
        ASSERT_EXIT(nextRun(), testing::ExitedWithCode(0), "");
    }
}

TEST_F(BackendTest, AReturningUserGetsTheServersProfileAndStatistics) {
    startAsGuest();
    server().seed(Db::Main, profilePath() + "/n", "Kept");
    server().seed(Db::Main, statsPath() + "/xp", 40);
    // Dropping the stored profile keeps the sign-in, which gives GUEST_NOT_SAVED, and syncUser()
    // then has to take the profile from the server.
    Storage::setUser(nullptr);
    EXPECT_EQ(auth.getUserLogInState(), GUEST_NOT_SAVED);
    auth.syncUser();
    EXPECT_THAT(outcome(), ElementsAre("success", events::coinUpdate));
    EXPECT_EQ(Storage::getUser()->getN(), "Kept");
    EXPECT_EQ(Storage::getUserStats()->getXp(), 40);

    // A profile made under another provider takes the new name and keeps its country.
    server().seed(Db::Main, profilePath(), wire::Value::Map{{"n", "Old"}, {"p", "g"}, {"c", "NP"}});
    auth.syncUser();
    outcome();
    EXPECT_NE(Storage::getUser()->getN(), "Old");
    EXPECT_EQ(Storage::getUser()->getC(), "NP");
    EXPECT_EQ(server().read(Db::Main, profilePath())["p"], "f");
}

TEST(Backend, TheFacebookRoadFromLoginToLogout) {
    const test::FacebookProvider provider({{"good", {"42", "Ada"}}});
    test::TestServer server([&](auto& options) { options.facebookUrl = provider.url(); });
    Device device;
    FireBaseAuth& auth = device.auth;
    device.start(server);
    // Logging in to Facebook and signing in to the backend are two steps. The first outcome()
    // throws away what the login brought, so the returned list holds the result of linking alone.
    const auto logIn = [&](const std::string& token) {
        device.host.acceptFacebookLogin("42", "Ada", token);
        FacebookHandler::getInstance()->loginToFaceBook(make<FbLogInCallback>());
        device.outcome();
        EXPECT_EQ(auth.getUserLogInState(), FB_NOT_LINKED);
        auth.linkFbWithAuth();
        return device.outcome();
    };

    auth.linkFbWithAuth();
    EXPECT_THAT(device.outcome(), ElementsAre("failure"));
    EXPECT_THAT(logIn("wrong"), ElementsAre("failure"));
    EXPECT_THAT(logIn("good"), ElementsAre("success", events::coinUpdate));
    EXPECT_EQ(auth.getUserLogInState(), FB_USER_SAVED);
    EXPECT_EQ(Storage::getUser()->getN(), "Ada");
    EXPECT_EQ(Storage::getUser()->getA(), "fb_42");
    EXPECT_EQ(server.read(Db::Main, "Mapping/42"), auth.getCurrentUserId());
    EXPECT_FALSE(Storage::shouldMapUser());

    // After a restart the id is not known, and the mapping stays due.
    FacebookHandler::getInstance()->setFbID("");
    Storage::setMapUser(true);
    auth.initAppInitials();
    device.outcome();
    EXPECT_TRUE(Storage::shouldMapUser());

    device.host.staticMethods["getAccessToken"] = "";
    EXPECT_EQ(auth.getUserLogInState(), FB_LOGGED_OUT);
    // onResume() is where a lost Facebook login takes effect: the state goes from FB_LOGGED_OUT to
    // NO_USER, and the stored profile and statistics go with it.
    Fire_Base::getInstance()->onResume();
    device.outcome();
    EXPECT_EQ(auth.getUserLogInState(), NO_USER);
    EXPECT_EQ(Storage::getUser(), nullptr);
    EXPECT_EQ(Storage::getUserStats(), nullptr);
}

TEST(Backend, AGuestsCoinsNeverReachTheAccountThatSignsInAfterThem) {
    const test::FacebookProvider provider({{"good", {"42", "Ada"}}});
    test::TestServer server([&](auto& options) { options.facebookUrl = provider.url(); });
    Device device;
    device.start(server);
    device.auth.anonymousSignIn();
    device.outcome();

    // The sign-in succeeds, but its profile request has to wait.
    device.database.getRoot().GoOffline();
    device.host.staticMethods["getAccessToken"] = "good";
    device.auth.linkFbWithAuth();
    device.outcome();
    EXPECT_EQ(device.auth.getUserLogInState(), FB_USER_NOT_SAVED);
    // statsPath() already names the new account here. The 900,000 must come through unchanged:
    // neither the guest's 5000 nor the 1000 credited before the profile arrived may show up in it.
    server.seed(Db::Main, device.statsPath() + "/c", 900'000);
    device.database.updateWinCoins(device.auth.getCurrentUserId(), 1000);

    device.database.getRoot().GoOnline();
    // "success" comes only now, since the sign-in is reported once the profile has been loaded.
    EXPECT_THAT(device.outcome(), ElementsAre("success", events::coinUpdate));
    EXPECT_EQ(Storage::getUserStats()->getC(), 900'000);
}

TEST_F(BackendTest, TheStoredWalletFollowsTheServer) {
    startAsGuest();
    database.updateWinCoins(auth.getCurrentUserId(), 300);
    // The device does not add the credit itself. The stored wallet stays at 5000 until the
    // server's value arrives, and then shows 5300.
    EXPECT_EQ(Storage::getUserStats()->getC(), 5000);
    EXPECT_THAT(outcome(), ElementsAre(events::coinUpdate));
    EXPECT_EQ(Storage::getUserStats()->getC(), 5300);
    EXPECT_TRUE(stepUntil([] { return test::findText("You got 300 coins."); }, 1));

    step(4);
    server().seed(Db::Main, statsPath() + "/c", 100);
    // A wallet that is not a number is passed over, so the 100 written just before it becomes the
    // stored value.
    server().seed(Db::Main, statsPath() + "/c", "many");
    database.updateMultiplayerGameStats({{"M", firebase::VariantMap{{"w", 2}}}});
    EXPECT_THAT(outcome(), ElementsAre(events::coinUpdate));
    EXPECT_THAT(test::shownTexts(), ElementsAre());
    EXPECT_EQ(Storage::getUserStats()->getC(), 100);
    EXPECT_EQ(Storage::getUserStats()->getM()->getW(), 2);

    // Counts are held to the range from 0 to INT32_MAX: the largest 64-bit value becomes INT32_MAX
    // and the smallest becomes 0.
    server().seed(Db::Main, statsPath() + "/M", wire::Value::Map{{"p", INT64_MAX}, {"w", INT64_MIN}});
    stepFrame();
    EXPECT_EQ(Storage::getUserStats()->getM()->getP(), INT32_MAX) << "Another game could not be counted.";
    EXPECT_EQ(Storage::getUserStats()->getM()->getW(), 0);
}

TEST_F(BackendTest, EveryCreditAddsToWhatTheServerHolds) {
    startAsGuest();
    const std::int64_t heard = Storage::getUserStats()->getC();
    // A fee that the device has not heard of yet, and credits that are all on their way at once.
    server().seed(Db::Main, statsPath() + "/c", heard - 1000);
    // The server holds 4000 here while the device still believes 5000. Sums made on the server
    // give 4000 + 700 + 500 + 25 = 5225; a sum based on the device's figure would give 6225.
    database.updateWinCoins(auth.getCurrentUserId(), 700);
    database.claimDailyReward(500, 2);
    database.claimSpinWheelReward(25, 1);
    EXPECT_THAT(outcome(), testing::IsSupersetOf({events::dailyReward, events::spinReward}));
    EXPECT_EQ(statsOnServer()["c"], heard - 1000 + 700 + 500 + 25);
    EXPECT_EQ(Storage::getUserStats()->getC(), heard - 1000 + 700 + 500 + 25);

    // A credit whose answer is lost is applied once, and one made while the line is down goes when it is
    // back; each claim is told that it was paid.
    server().keepChanges();
    // In the first round the server applies the credit but the device does not learn of it, so
    // sending it again must not count twice. In the second the credit cannot leave the device at
    // first. Both rounds have to end 300 higher.
    for (const bool applied : {true, false}) {
        const std::int64_t before = statsOnServer()["c"].asInt();
        if (applied)
            server().losesNextAnswer = true;
        else
            setOutage(true);
        database.claimDailyReward(300, 4);
        step(1);
        setOutage(false);
        step(5);
        EXPECT_THAT(outcome(), testing::Contains(events::dailyReward));
        EXPECT_EQ(statsOnServer()["c"], before + 300);
    }

    // The server refuses a sum that leaves the wallet's range, and the claim fails.
    server().seed(Db::Main, statsPath() + "/c", INT64_MAX);
    database.claimDailyReward(1, 3);
    EXPECT_THAT(outcome(), testing::Contains(events::fail));
    EXPECT_EQ(statsOnServer()["c"], INT64_MAX);
}

TEST(Backend, ClaimsAreCreditedAndDatedByTheServersClock) {
    test::TestServer server;
    Device device;
    constexpr std::int64_t aheadMs = 3'600'000;
    server.setTime(currentTimeMs() + aheadMs);
    device.start(server);
    ServerTimeSyncer::getInstance()->startServerTimeSync(device.database.getRoot().GetDatabase());
    // This claim has no user to belong to and must leave no trace: the wallet ends at 5000 + 500 +
    // 25 = 5525, not at 6025.
    device.database.claimDailyReward(500, 3);
    EXPECT_THAT(device.outcome(), ElementsAre()) << "Nobody is signed in";
    device.auth.anonymousSignIn();
    device.outcome();

    device.database.claimDailyReward(500, 3);
    EXPECT_THAT(device.outcome(), ElementsAre(events::coinUpdate, events::dailyReward));
    device.database.claimSpinWheelReward(25, 2);
    EXPECT_THAT(device.outcome(), ElementsAre(events::coinUpdate, events::spinReward));
    EXPECT_EQ(server.read(Db::Main, device.statsPath())["c"], 5525);
    EXPECT_EQ(Storage::getDailyRewardData()->getDC(), 3);
    EXPECT_EQ(Storage::getSpinInfoData()->getSC(), 2);
    // The server runs one hour ahead. A claim dated by the device's clock would miss by about
    // 3,600,000 ms, far outside the two seconds allowed for the run itself.
    for (const std::int64_t claimedMs :
         {Storage::getDailyRewardData()->getT(), Storage::getSpinInfoData()->getT()})
        EXPECT_LT(std::abs(claimedMs - aheadMs - currentTimeMs()), 2'000);

    // A claim whose user signs out before it is sent stands, and waits for that user.
    device.setOutage(true);
    device.database.claimDailyReward(600, 4);
    device.auth.signOut();
    EXPECT_THAT(device.outcome(), ElementsAre(events::fail));
    EXPECT_EQ(Storage::getDailyRewardData()->getDC(), 4);
    EXPECT_EQ(WalletCredits::waiting(), 1);
}

TEST_F(BackendTest, ProgressStaysMarkedUntilAllOfItIsUploaded) {
    startAsGuest();
    const auto earn = [](int xp) {
        UserStats* stats = Storage::getUserStats();
        stats->setXp(xp);
        // With a coin figure of 1 on the device, the check below can tell that an upload of
        // statistics leaves the server's wallet at 5000.
        stats->setC(1);
        Storage::setUserStats(stats);
        Storage::setStatsUpdateAvailable(true);
    };
    setOutage(true);
    earn(10);
    database.updateStats();
    // updateStats() took the 10 before this change, so the server gets 10 after the outage.
    // Clearing the mark on that answer would lose the 20, which goes up with the next
    // updateStats().
    earn(20);
    reconnect();
    EXPECT_EQ(statsOnServer()["xp"], 10);
    EXPECT_TRUE(Storage::getStatsUpdateAvailable());

    database.updateStats();
    outcome();
    EXPECT_EQ(statsOnServer()["xp"], 20);
    EXPECT_EQ(statsOnServer()["c"], 5000);
    EXPECT_FALSE(Storage::getStatsUpdateAvailable());
}

TEST_F(BackendTest, AProfileEditIsStoredOnlyIfTheServerTakesIt) {
    startAsGuest();
    const RefPtr<User> edited = makeOwned<User>();
    // Only the name is set on this record, yet the server still has "p" as "f" afterwards, so the
    // save must not replace the whole profile.
    edited->setN("Ada");
    database.saveUserNameAndAvatar(edited, &slot);
    EXPECT_THAT(outcome(), ElementsAre("success"));
    EXPECT_EQ(server().read(Db::Main, profilePath())["n"], "Ada");
    EXPECT_EQ(server().read(Db::Main, profilePath())["p"], "f");

    // The byte 0xff cannot occur in UTF-8, so the save fails and the stored name stays "Ada".
    edited->setN("\xff");
    database.saveUserNameAndAvatar(edited, &slot);
    EXPECT_THAT(outcome(), ElementsAre("failure"));
    EXPECT_EQ(Storage::getUser()->getN(), "Ada");
}

TEST_F(BackendTest, BetRoomsAreReportedToWhatTheSlotHoldsThen) {
    startAsGuest();
    server().seed(Db::Main, "Rm", wire::Value::Map{{"r1", 1000}, {"r2", 5000}});
    {
        // This slot is destroyed before its answer is delivered, so the answer must find it gone
        // and call nothing.
        CallbackSlot gone;
        gone.set([] { ADD_FAILURE(); }, {});
        database.getBetRooms(&gone);
    }
    database.getBetRooms(&slot);
    slot.set([this] { heard.push_back("stored"); }, [this] { heard.push_back("none"); });
    EXPECT_THAT(outcome(), ElementsAre("stored"));

    server().seed(Db::Main, "Rm", {});
    database.getBetRooms(&slot);
    EXPECT_THAT(outcome(), ElementsAre("none"));
    EXPECT_EQ(Storage::getBetRooms(), R"({"r1":1000,"r2":5000})");
}

TEST_F(BackendTest, AStoppedWatchDropsTheValuesOnTheirWay) {
    startAsGuest();
    const auto node = database.getRoot().GetDatabase()->GetReference(statsPath() + "/xp");
    firebase::VariantVector values;
    auto watch = std::make_unique<NodeWatch>();
    watch->start(node, [&](const auto& snapshot) {
        // The callback destroys its own watch and then still uses its captures, so NodeWatch has
        // to keep a running callback alive until it returns.
        if (snapshot.value.AsInt64() == 1)
            watch.reset();
        values.push_back(snapshot.value);
    });
    node.SetValue(1);
    // The 2 is already written when the watch ends at 1, so it must not be delivered. The 0 in the
    // result is the value that the node had at the start.
    node.SetValue(2);
    outcome();
    EXPECT_THAT(values, ElementsAre(0, 1));
}

TEST_F(BackendTest, AnInviteLinkCarriesItsRoomToTheDeviceThatOpensIt) {
    start(server());
    Fire_Base& services = *Fire_Base::getInstance();
    services.onDynamicLinkCreated = onEngineThread([this](std::string link) { heard.push_back(link); });
    services.createDynamicLinkWithRoomId({{"roomId", "123456"}, {"betRoomId", 2}});
    services.createDynamicLinkWithRoomId({{"betRoomId", 2}});
    const auto links = outcome();
    ASSERT_THAT(links, ElementsAre("zimo://play/?roomId=123456&betRoomId=2", "zimo://play"));

    subscriptions.push_back(listenForEvent(
        events::receivedRoomIdFromLink, [this](const Value& query) { heard.push_back(query.asString()); }));
    // This link is opened before anyone listens, so it has to be held until
    // setListenertoDynamicLinks() and is reported then. The second link has no room and brings no
    // event.
    firebase::App::GetInstance()->OpenLink(links[0]);
    EXPECT_THAT(outcome(), ElementsAre());
    services.setListenertoDynamicLinks();
    firebase::App::GetInstance()->OpenLink(links[1]);
    EXPECT_THAT(outcome(), ElementsAre("roomId=123456&betRoomId=2"));
}

} // namespace
} // namespace zimo
