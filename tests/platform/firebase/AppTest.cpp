/*
 * Checks sign-in, function calls, reconnection and opened links of the client against a test
 * server. Apart from the three tests that build an App themselves, each drives a Device: it starts
 * an operation with `note()` as its completion, lets the work finish with `settle`, then compares
 * the recorded outcomes and connection changes. The server's clock is stepped there, so back-off
 * passes only when a test advances it. One test runs in real time instead and coordinates its
 * threads through Flag.
 */
#include "firebase/DynamicLinks.h"
#include "firebase/Functions.h"
#include "platform/firebase/Device.h"
#include "support/FacebookProvider.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include <gmock/gmock.h>

namespace firebase {
namespace {

using test::Device;
using testing::ElementsAre;
using enum Error;

/// A flag that threads set and wait for.
class Flag {
public:
    // Wakes all waiters whatever the new value is; the condition in `becomes` decides whether a
    // waiter goes on.
    void set(bool to) {
        const std::lock_guard lock(mutex);
        value = to;
        changed.notify_all();
    }
    // Returns at once if the value is already as wanted, and false after a minute, so a failure
    // ends the test instead of hanging it.
    bool becomes(bool wanted) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::minutes(1), [&] { return value == wanted; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool value = false;
};

TEST(Auth, AGuestOutlastsBothProgramsAndItsLastWriteArrives) {
    test::TestServer server;
    const test::TempFolder folder;
    std::string uid;
    {
        Device device(server, folder.path());
        device.signIn();
        uid = device.uid();
        // Nothing settles after this write and the device is destroyed at once, so the 7 read back
        // below shows that destruction does not lose it.
        device.stats().Child("c").SetValue(7);
    }
    using std::filesystem::perms;
    // The comparison is exact: one more permission bit, for the group or for others, fails it.
    EXPECT_EQ(std::filesystem::status(folder.path() + "/account.json").permissions(),
              perms::owner_read | perms::owner_write);
    server.restart();

    Device device(server, folder.path());
    device.signIn();
    EXPECT_EQ(device.uid(), uid);
    Variant coins;
    // The callback fills `coins` by reference, so `settle` has to come before the comparison.
    device.stats().GetValue([&](const auto& result) { coins = result.value->value["c"]; });
    device.settle();
    EXPECT_EQ(coins, Variant(7));
}

TEST(Auth, ATokenThatTheServerDoesNotKnowSignsOut) {
    test::TestServer server;
    test::TestServer another;
    const test::TempFolder folder;
    // This device lives only until the end of the statement and leaves its account in the folder
    // for the next one.
    Device(server, folder.path()).signIn();

    Device device(another, folder.path());
    EXPECT_EQ(device.auth().GetCurrentUser(), nullptr);
    // The connection itself counts as made, although the stored account is refused and its file is
    // gone.
    EXPECT_THAT(device.connections, ElementsAre(true));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(Auth, FacebookNeedsATokenThatTheProviderKnows) {
    // Knows a single token, "good", which stands for the user 42 named Ada.
    const test::FacebookProvider provider({{"good", {"42", "Ada"}}});
    test::TestServer server([&](auto& options) { options.facebookUrl = provider.url(); });
    test::Recorder guestStats;
    Device device(server);
    device.signIn();
    const std::string guest = device.uid();
    device.stats().AddValueListener(&guestStats);

    // A refused credential must leave the guest signed in, which the unchanged uid shows.
    device.auth().SignInWithCredential({"bad"}, device.note());
    device.settle();
    EXPECT_EQ(device.uid(), guest);

    device.auth().SignInWithCredential({"good"}, device.note());
    device.settle();
    device.main("Mapping/42").SetValue(device.uid(), device.note());
    device.settle();
    const auth::User& user = *device.auth().GetCurrentUser();
    EXPECT_EQ(user.displayName, "Ada");
    EXPECT_EQ(user.providers.at(0).providerId, auth::facebookProviderId);
    // In order: the bad token, the good one, and the write to Mapping/42, which is accepted once
    // the user has signed in through Facebook.
    EXPECT_THAT(device.outcomes, ElementsAre(Denied, None, None));
    // The listener was added on the guest's own path and loses it when the user changes. The
    // connection stays up meanwhile, hence the single true below.
    EXPECT_EQ(guestStats.cancelled, Denied);
    EXPECT_THAT(device.connections, ElementsAre(true));
}

TEST(Functions, AreForSignedInUsers) {
    test::TestServer server;
    Device device(server);
    // The first round calls before anyone has signed in and is denied; the sign-in at its end lets
    // the second call through.
    for (int round = 0; round < 2; ++round) {
        functions::Functions::GetInstance(&device.app)
            ->Call("requestForBot", VariantMap{{"text", "x"}}, device.note());
        device.settle();
        device.signIn();
    }
    EXPECT_THAT(device.outcomes, ElementsAre(Denied, None));
}

TEST(App, OpensOfflineAndComesOnlineByItself) {
    test::TestServer server;
    // Stopped before the device exists, so the first attempt, which the constructor waits for,
    // already fails.
    server.stop();
    Device device(server);
    device.auth().SignInAnonymously(device.note());
    device.waitToReconnect();
    EXPECT_THAT(device.outcomes, ElementsAre(Disconnected));

    server.start();
    device.settle();
    // `settle` does not move the clock, so the next attempt is not due yet even though the server
    // is back.
    EXPECT_THAT(device.connections, ElementsAre(false)) << "It backs off";
    device.waitToReconnect();
    EXPECT_THAT(device.connections, ElementsAre(false, true));

    // This is also what becomes of a socket that nobody signs in on.
    server.restart();
    // Nobody is signed in by now, since the only sign-in failed. The list staying as it was shows
    // that this loss is not reported.
    device.settle();
    device.waitToReconnect();
    EXPECT_THAT(device.connections, ElementsAre(false, true));
}

TEST(App, AnAddressThatLeadsNowhereIsOffline) {
    test::TestServer server;
    // The last asks for TLS of a server that speaks none.
    for (const std::string& url :
         {std::string(), std::string("file:///etc"), std::string("ws://["), "wss" + server.url().substr(2)}) {
        // Declared before the app, whose callback writes to it, so that it is destroyed after the
        // app.
        std::vector<bool> connections;
        App app({.serverUrl = url,
                 .onConnectionChanged = [&](bool connected) { connections.push_back(connected); }});
        app.Settle();
        app.Shutdown();
        EXPECT_THAT(connections, ElementsAre(false)) << url;
    }
}

TEST(App, NoticesASilentServerAndReconnectsInRealTime) {
    // The flags come before the server and the app because the callbacks of both refer to them.
    Flag frozen;
    Flag connected;
    Flag written;
    test::TestServer server([&](auto& options) {
        // While `frozen` is set, whoever asks the server for the time blocks here, for a minute at
        // most. The capture copies the former clock before the assignment replaces it, so the new
        // clock does not call itself.
        options.clock = [&frozen, clock = options.clock] { return frozen.becomes(false), clock(); };
    });
    const test::TempFolder folder;
    // Leaves an account in the folder, so that the app below starts with a user and
    // `GetCurrentUser()` can be dereferenced.
    Device(server, folder.path()).signIn();
    App app({.serverUrl = server.url(),
             .dataFolder = folder.path(),
             .onConnectionChanged = [&](bool now) { connected.set(now); },
             .patience = std::chrono::seconds(1)});
    ASSERT_TRUE(connected.becomes(true));

    frozen.set(true);
    const std::string uid = auth::Auth::GetAuth(&app)->GetCurrentUser()->uid;
    // Made while the server is stuck. The flag turns true only on success, so the write has to
    // survive the lost connection and arrive after the thaw.
    database::Database::GetInstance(&app)->GetReference("S").Child(uid).Child("c").SetValue(
        1, [&](Error error) { written.set(error == None); });
    EXPECT_TRUE(connected.becomes(false));
    frozen.set(false);
    EXPECT_TRUE(written.becomes(true));
}

TEST(Links, AnOpenedLinkWaitsForItsListener) {
    struct : dynamic_links::Listener {
        void OnDynamicLinkReceived(const dynamic_links::DynamicLink* link) override {
            urls.push_back(link->url);
        }
        std::vector<std::string> urls;
    } listener;
    App app({});
    // Opened and settled with no listener set; the link has to be kept until `SetListener`.
    app.OpenLink("zimo://play/?roomId=1");
    app.Settle();
    dynamic_links::SetListener(app, &listener);
    // Setting the same listener again must not deliver the first link a second time.
    dynamic_links::SetListener(app, &listener);
    app.OpenLink("zimo://play/?roomId=2");
    app.Settle();
    EXPECT_THAT(listener.urls, ElementsAre("zimo://play/?roomId=1", "zimo://play/?roomId=2"));
}

} // namespace
} // namespace firebase
