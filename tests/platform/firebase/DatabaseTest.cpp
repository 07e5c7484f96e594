/*
 * Checks how the client's database keeps listeners, writes and transactions right through
 * refusals, outages and restarts. The fixture signs one device in on a fresh server and folder;
 * further devices opened on that folder share its account and so its stats. Tests queue
 * operations, `settle` them, and only then read what the recorders and `outcomes` hold, because
 * callbacks run on another thread. Changes made behind the client's back go through `server.seed`.
 */
#include "platform/firebase/Device.h"

#include <list>
#include <thread>

#include <gmock/gmock.h>

namespace firebase::database {
namespace {

using test::Device;
using test::Recorder;
using testing::ElementsAre;
using enum Error;

// A missing value counts as 0, so the first increment gives 1. A transaction may run its function
// again on a newer value, so the result depends on nothing but the argument.
TransactionResult increment(Variant& value) {
    value = value.AsInt64() + 1;
    return TransactionResult::Commit;
}

// Puts all events into one string, a mark and the key for each, so that a single comparison checks
// their order as well.
struct ChildRecorder : ChildListener {
    void OnChildAdded(const DataSnapshot& child, const char*) override { heard += " +" + child.key; }
    void OnChildChanged(const DataSnapshot& child, const char*) override { heard += " ~" + child.key; }
    void OnChildMoved(const DataSnapshot& child, const char*) override { heard += " >" + child.key; }
    void OnChildRemoved(const DataSnapshot& child) override { heard += " -" + child.key; }
    void OnCancelled(const Error&, const char*) override {}

    std::string heard;
};

// The device is declared last and so destroyed first, while the server, the folder and the
// listeners it uses still exist.
struct DatabaseTest : testing::Test {
    DatabaseTest() { device.signIn(); }
    DatabaseReference coins() { return device.stats().Child("c"); }

    test::TestServer server;
    test::TempFolder folder;
    Recorder first;
    Recorder second;
    ChildRecorder children;
    Device device{server, folder.path()};
};

TEST_F(DatabaseTest, ListenersHearEachAcceptedValueOnceAndOnAnotherThread) {
    std::thread::id thread;
    coins().AddValueListener(&first);
    coins().SetValue(1, [&](Error) { thread = std::this_thread::get_id(); });
    coins().SetValue(2);
    // Added after two writes, this listener starts at 2 and never hears the values before it.
    coins().AddValueListener(&second);
    // One refused path refuses the whole update: the 3 for the coins is heard by neither listener.
    device.main().UpdateChildren({{"S/" + device.uid() + "/c", 3}, {"Cnf/db", 0}}, device.note());
    // The server fills in its own time. The stepped clock stands still during the test, so the
    // value equals `nowMs()` exactly.
    device.stats().UpdateChildren({{"c", ServerTimestamp()}, {"xp", 5}});
    device.settle();
    // Removed before the value is deleted, so `first` lacks the closing null that `second` hears.
    coins().RemoveValueListener(&first);
    coins().RemoveValue();
    device.settle();

    EXPECT_THAT(first.values, ElementsAre(Variant(), 1, 2, server.nowMs()));
    EXPECT_THAT(second.values, ElementsAre(2, server.nowMs(), Variant()));
    EXPECT_THAT(device.outcomes, ElementsAre(Denied));
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(DatabaseTest, ChildListenersHearWhatChanged) {
    device.stats().SetValue(VariantMap{{"c", 1}, {"l", 1}});
    device.stats().AddChildListener(&children);
    // An empty value deletes its key, so this one update changes c, removes l and adds xp.
    device.stats().UpdateChildren({{"c", 2}, {"l", {}}, {"xp", 3}});
    device.settle();
    // The first two marks come from the stored value when the listener is added. Within the update
    // the removal is heard first, although c precedes l in the list.
    EXPECT_EQ(children.heard, " +c +l -l ~c +xp");
}

TEST_F(DatabaseTest, RemovedListenersGiveTheirPlaceOnTheServerBack) {
    for (int i = 0; i < 200; ++i) {
        // Lives for one round only, so it has to be removed before the round ends.
        Recorder passing;
        device.stats().Child(std::to_string(i)).AddValueListener(&passing);
        device.stats().Child(std::to_string(i)).RemoveValueListener(&passing);
    }
    coins().AddValueListener(&first);
    // Another user's stats may not be read. The refusal reaches this listener alone, while the one
    // on the coins gets its null.
    device.main("S/somebody").AddValueListener(&second);
    device.settle();
    EXPECT_THAT(first.values, ElementsAre(Variant()));
    EXPECT_EQ(second.cancelled, Denied);
}

TEST_F(DatabaseTest, BadKeysAndValuesFailAndChangeNothing) {
    device.stats().SetValue(VariantMap{{"c", 1}, {"M", VariantMap{{"w", 2}}}});
    device.settle();
    // Taken after `settle`, so that it holds the write above and can be compared with the end
    // state.
    const wire::Value before = device.storedStats();

    DatabaseReference().Child("c").SetValue(0, device.note());
    // The key "M/w" is refused although that node exists: a child key is a single step, not a
    // path.
    for (const char* key : {"", "M/w", "..", "a#", "\xff"}) {
        device.stats().Child(key).RemoveValue(device.note());
        // The key "c" is fine by itself, but a reference stays invalid once a step above it was.
        device.stats().Child(key).Child("c").GetValue(device.note());
    }
    for (const char* path : {"", "M/", "/c"})
        device.stats().UpdateChildren({{path, 0}}, device.note());
    for (const Variant& value :
         VariantVector{"\xff", Blob(1), VariantMap{{"a.b", 1}}, std::string(20'000, 'x')})
        coins().SetValue(value, device.note());
    device.stats().Child("").AddValueListener(&first);
    device.settle();

    // One write on an empty reference, five keys with two calls each, three paths and four values:
    // 1 + 10 + 3 + 4 = 18. The listener is counted apart, in `first.cancelled`.
    EXPECT_EQ(device.outcomes, std::vector(18, Invalid));
    EXPECT_EQ(first.cancelled, Invalid);
    EXPECT_EQ(device.storedStats(), before);
    // A second entry would mean that a bad request had cost the connection.
    EXPECT_THAT(device.connections, ElementsAre(true));
}

TEST_F(DatabaseTest, WritesMadeWhileDisconnectedArriveInOrder) {
    // Opened on the same folder, it has the same account and sees the writes as the server accepts
    // them.
    Device witness(server, folder.path());
    witness.stats().Child("c").AddValueListener(&first);
    witness.settle();
    device.main(".info/connected").AddValueListener(&second);

    coins().SetValue(1, device.note());
    device.app.SetOutage(true); // With that write unanswered.
    coins().SetValue(10, device.note());
    // Queued behind the 10 and ahead of the 20, it must turn 10 into 11. Running at any other
    // place in the queue would change the values the witness hears.
    coins().RunTransaction(increment, device.note());
    coins().SetValue(20, device.note());
    // Lets the back-off pass while the outage lasts, so a further attempt has to fail before the
    // connection may return.
    device.waitToReconnect();
    device.app.SetOutage(false);
    device.waitToReconnect();
    witness.settle();

    EXPECT_THAT(first.values, ElementsAre(Variant(), 1, 10, 11, 20));
    EXPECT_THAT(device.outcomes, ElementsAre(None, None, None, None));
    EXPECT_THAT(second.values, ElementsAre(true, false, true));
}

TEST_F(DatabaseTest, ListenersCatchUpAfterTheServerRestarts) {
    coins().AddValueListener(&first);
    device.main("/.info/serverTimeOffset").AddValueListener(&second);
    // The repeated 5 checks that a value which is the same after reconnecting is not reported
    // again.
    for (const int coinsMeanwhile : {5, 5, 6}) {
        device.settle();
        server.restart();
        // Changed while the device is cut off, so it can learn of the value only by listening
        // anew.
        server.seed(server::Db::Main, "S/" + device.uid() + "/c", coinsMeanwhile);
        device.settle();
        device.waitToReconnect();
    }
    EXPECT_THAT(first.values, ElementsAre(Variant(), 5, 6));
    // The device's clock stays 1,234 ms behind the server's, so the offset is heard once and not
    // again after each restart.
    EXPECT_THAT(second.values, ElementsAre(Device::clockBehindMs));
}

TEST_F(DatabaseTest, GoingOfflineSendsWhatCameBeforeAndHoldsWhatComesAfter) {
    coins().SetValue(1);
    coins().GoOffline();
    coins().SetValue(2);
    // Enough time for an automatic reconnect, which must not happen after `GoOffline`: the server
    // still holds the 1.
    device.waitToReconnect();
    EXPECT_EQ(device.storedStats()["c"], 1);

    coins().GoOnline();
    device.settle();
    EXPECT_EQ(device.storedStats()["c"], 2);
    EXPECT_THAT(device.connections, ElementsAre(true, false, true));
}

TEST_F(DatabaseTest, SigningOutFailsWhatIsWaiting) {
    // Kept from before signing out, because `coins()` builds its path from the current uid on each
    // call.
    const DatabaseReference node = coins();
    device.app.SetOutage(true);
    node.SetValue(1, device.note());
    device.auth().SignOut();
    node.SetValue(2, device.note());
    device.settle();
    // The first was waiting when the user signed out, the second was made afterwards; both fail
    // without the outage ending.
    EXPECT_THAT(device.outcomes, ElementsAre(Denied, Denied));
}

TEST_F(DatabaseTest, CompetingTransactionsLoseNoUpdate) {
    constexpr int rivalCount = 4;
    constexpr int turns = 25;
    // A list, because a device's callbacks hold its address and list elements never move.
    std::list<Device> rivals;
    for (int i = 0; i < rivalCount; ++i)
        rivals.emplace_back(server, folder.path());
    // Takes turns among the rivals, so that their transactions on the one value overlap.
    for (int turn = 0; turn < turns; ++turn)
        for (Device& rival : rivals)
            rival.stats().Child("c").RunTransaction(increment, rival.note());
    for (Device& rival : rivals) {
        rival.settle();
        EXPECT_EQ(rival.outcomes, std::vector(turns, None));
    }
    // Four rivals with 25 turns each make 100; each overwritten increment would leave one less.
    EXPECT_EQ(device.storedStats()["c"], rivalCount * turns);
}

TEST_F(DatabaseTest, ATransactionRunsAgainOnTheValueThatCameFirst) {
    VariantVector seen;
    Result<DataSnapshot> result;
    coins().AddValueListener(&first);
    coins().RunTransaction(
        [&](Variant& value) {
            seen.push_back(value);
            if (!value.IsNull())
                return TransactionResult::Abort;
            // Changes the value between the read and the commit. The 1 returned here is therefore
            // out of date, and the function runs again with 9, where it aborts.
            server.seed(server::Db::Main, "S/" + device.uid() + "/c", 9);
            return increment(value);
        },
        [&](const auto& outcome) { result = outcome; });
    device.settle();

    EXPECT_THAT(seen, ElementsAre(Variant(), 9));
    // The 1 of the failed first run must never reach a listener.
    EXPECT_THAT(first.values, ElementsAre(Variant(), 9));
    EXPECT_EQ(result.error, Aborted);
    // An aborted transaction still hands over the value it last saw.
    EXPECT_EQ(result.value->value, Variant(9));
}

TEST_F(DatabaseTest, ATransactionWhoseAnswerIsLostIsNotAppliedTwice) {
    int runs = 0;
    coins().RunTransaction(
        [&](Variant& value) {
            // Cuts the connection while the function runs, so no answer to this attempt can come
            // back.
            if (++runs == 1)
                server.restart();
            return increment(value);
        },
        device.note());
    device.settle();
    // Gives the client the chance to reconnect and try again; `runs` staying at 1 shows that it
    // does not.
    device.waitToReconnect();
    EXPECT_THAT(device.outcomes, ElementsAre(Disconnected));
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace firebase::database
