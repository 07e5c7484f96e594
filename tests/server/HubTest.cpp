// The hub on its own, with its batches' results handed over only when the test says so.

#include "server/Hub.h"
#include "server/ServerTest.h"
#include "server/data/Accounts.h"
#include "server/data/Economy.h"
#include "support/TempFolder.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace test {
namespace {

using namespace std::chrono_literals;

/// The real SQLite file, which refuses every write, or fails every sync, while told to. Its syncs wait
/// until the test lets each through.
class GatedStore final : public server::Store {
public:
    explicit GatedStore(std::unique_ptr<server::Store> store) : store(std::move(store)) {}

    bool write(std::span<const server::Change> changes) override { return !refuses && store->write(changes); }
    bool writeUnsynced(std::span<const std::span<const server::Change>> batches) override {
        const bool refused = refuses;
        {
            const std::scoped_lock lock(mutex);
            batchesWritten += batches.size();
            changed.notify_all();
        }
        return !refused && store->writeUnsynced(batches);
    }
    bool foldSome() override { return store->foldSome(); }
    bool sync() override {
        std::unique_lock lock(mutex);
        ++syncsStarted;
        changed.notify_all();
        changed.wait(lock, [this] { return gateOpen || syncsLetThrough > 0; });
        if (!gateOpen)
            --syncsLetThrough;
        return !failsSyncs && store->sync();
    }

    /// Waits until the store's thread has been given this many batches to write.
    void awaitBatchesWritten(size_t count) {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return batchesWritten >= count; })) << "not written";
    }
    /// Waits until the store's thread is in its next sync.
    void awaitSync() {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 10s, [this] { return syncsStarted > syncsEnded; })) << "no sync";
    }
    /// The same, and lets that sync end.
    void letSyncEnd() {
        awaitSync();
        const std::scoped_lock lock(mutex);
        ++syncsEnded;
        ++syncsLetThrough;
        changed.notify_all();
    }
    /// Lets every sync through until the gate is closed.
    void openGate() {
        const std::scoped_lock lock(mutex);
        gateOpen = true;
        changed.notify_all();
    }
    void closeGate() {
        const std::scoped_lock lock(mutex);
        gateOpen = false;
        syncsEnded = syncsStarted;
    }

    std::atomic<bool> refuses = false;
    std::atomic<bool> failsSyncs = false;

private:
    std::unique_ptr<server::Store> store;
    std::mutex mutex;
    std::condition_variable changed;
    int syncsStarted = 0;
    int syncsEnded = 0;
    int syncsLetThrough = 0;
    bool gateOpen = false;
    size_t batchesWritten = 0;
};

struct Socket final : server::Peer {
    void send(const server::Frame& frame) override {
        frames.push_back(wire::parseJson(frame.text()).value());
    }

    /// What it has had since the last call.
    std::vector<Value> take() { return std::exchange(frames, {}); }

    std::vector<Value> frames;
    server::SocketId id = 0;
};

class Batches : public testing::Test {
protected:
    Batches() {
        server::Databases databases;
        std::string error;
        auto opened = server::openStore(folder.path(), {.syncToDisk = false}, databases, error);
        server::fillDefaultSettings(databases);
        user = server::signUpGuest(databases);
        EXPECT_TRUE(opened->write(databases.journal())) << error;
        databases.keepChanges();
        auto gated = std::make_unique<GatedStore>(std::move(opened));
        store = gated.get();
        hub.emplace(
            std::move(databases), std::move(gated), [] { return int64_t{1000}; },
            [this](std::function<void()> task) {
                const std::scoped_lock lock(mutex);
                results.push_back(std::move(task));
                arrived.notify_one();
            });
        for (Socket* socket : {&writer, &reader}) {
            socket->id = hub->open(*socket, Db::Main);
            send(*socket, "{'id':0,'op':'auth','token':'" + user.token + "'}");
            socket->take();
        }
    }

    void send(Socket& socket, const std::string& request) {
        std::string frame = request;
        std::ranges::replace(frame, '\'', '"');
        for (size_t at; (at = frame.find('@')) != std::string::npos;)
            frame.replace(at, 1, "S/" + user.uid);
        ASSERT_TRUE(hub->receive(socket.id, frame));
        hub->commit();
    }

    ~Batches() override {
        if (store)
            store->openGate(); // So that the store's threads can stop.
    }

    /// Runs the next task that the store's threads posted, as the hub's thread would.
    void runPosted() {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(arrived.wait_for(lock, 10s, [this] { return !results.empty(); })) << "nothing was posted";
        const std::function<void()> result = std::move(results.front());
        results.pop_front();
        lock.unlock();
        result();
        hub->commit();
    }

    /// Lets the disk store all that the hub has handed over, or refuse it.
    void finishBatches() {
        bool finished = false;
        hub->afterStored([&](bool) { finished = true; });
        store->openGate();
        while (!finished && !HasFatalFailure())
            runPosted();
    }

    std::vector<Value> expected(std::initializer_list<std::string> frames) const {
        std::vector<Value> values;
        for (std::string frame : frames) {
            for (size_t at; (at = frame.find('@')) != std::string::npos;)
                frame.replace(at, 1, "S/" + user.uid);
            values.push_back(json(frame));
        }
        return values;
    }

    TempFolder folder;
    server::Credentials user;
    GatedStore* store = nullptr;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::function<void()>> results;
    std::optional<server::Hub> hub;
    Socket writer, reader;
};

TEST_F(Batches, TheNextBatchIsWrittenWhileTheLastSyncsAndNothingLeavesBeforeItsOwnSync) {
    store->openGate();
    send(reader, "{'id':1,'op':'listen','path':'@/c'}");
    EXPECT_EQ(reader.take(), expected({"{'type':'value','path':'@/c','value':null}", "{'id':1,'ok':true}"}));
    finishBatches();
    store->closeGate();

    // The first write is being synced while the second is written.
    send(writer, "{'id':1,'op':'set','path':'@/c','value':1}");
    store->awaitSync();
    send(writer, "{'id':2,'op':'set','path':'@/c','value':2}");
    send(writer, "{'id':3,'op':'listen','path':'@/c'}");
    send(reader, "{'id':2,'op':'get','path':'@/c'}");
    send(reader, "{'id':3,'op':'listen','path':'@/n'}");
    store->awaitBatchesWritten(2);
    EXPECT_THAT(writer.take(), IsEmpty());
    EXPECT_THAT(reader.take(), IsEmpty());

    store->letSyncEnd();
    runPosted();
    EXPECT_EQ(writer.take(), expected({"{'id':1,'ok':true}"}));
    EXPECT_EQ(reader.take(), expected({"{'type':'value','path':'@/c','value':1}"}));

    store->letSyncEnd();
    runPosted();
    EXPECT_EQ(writer.take(), expected({"{'id':2,'ok':true}", "{'type':'value','path':'@/c','value':2}",
                                       "{'id':3,'ok':true}"}));
    EXPECT_EQ(reader.take(),
              expected({"{'type':'value','path':'@/c','value':2}", "{'id':2,'ok':true,'value':2}",
                        "{'type':'value','path':'@/n','value':null}", "{'id':3,'ok':true}"}));

    // With nothing under way, a read is answered at once.
    send(reader, "{'id':4,'op':'get','path':'@/c'}");
    EXPECT_EQ(reader.take(), expected({"{'id':4,'ok':true,'value':2}"}));
}

TEST_F(Batches, ARefusedBatchUndoesWhatCameSinceAndReadsAreServedAfresh) {
    store->openGate();
    store->refuses = true;
    send(writer, "{'id':1,'op':'set','path':'@/c','value':1}");
    send(writer, "{'id':2,'op':'update','path':'@','values':{'c':2,'n':2}}");
    send(reader, "{'id':1,'op':'get','path':'@/c'}");
    send(reader, "{'id':2,'op':'listen','path':'@/n'}");
    bool announced = true;
    hub->afterStored([&](bool stored) { announced = stored; });
    runPosted();
    EXPECT_EQ(writer.take(), expected({"{'id':1,'error':'unavailable'}", "{'id':2,'error':'unavailable'}"}));
    EXPECT_EQ(reader.take(), expected({"{'id':1,'ok':true,'value':null}",
                                       "{'type':'value','path':'@/n','value':null}", "{'id':2,'ok':true}"}));
    EXPECT_FALSE(announced);
    EXPECT_EQ(hub->databases().readNode(Db::Main, {"S", user.uid}), Value());

    // The listen that was made meanwhile hears of what comes after.
    store->refuses = false;
    send(writer, "{'id':3,'op':'set','path':'@/n','value':3}");
    finishBatches();
    EXPECT_EQ(writer.take(), expected({"{'id':3,'ok':true}"}));
    EXPECT_EQ(reader.take(), expected({"{'type':'value','path':'@/n','value':3}"}));
}

TEST_F(Batches, WhatWasMadeOnARefusedBatchIsRefusedToo) {
    store->openGate();
    store->refuses = true;
    send(writer, "{'id':1,'op':'set','path':'@/c','value':1}");
    store->awaitBatchesWritten(1);
    // The disk would take this one, but it was made on top of the one that it refused.
    store->refuses = false;
    send(writer, "{'id':2,'op':'update','path':'@','values':{'c':2,'n':2}}");
    runPosted();
    EXPECT_EQ(writer.take(), expected({"{'id':1,'error':'unavailable'}", "{'id':2,'error':'unavailable'}"}));
    send(writer, "{'id':3,'op':'set','path':'@/p','value':3}");
    finishBatches();
    EXPECT_EQ(writer.take(), expected({"{'id':3,'ok':true}"}));

    hub.reset();
    store = nullptr;
    server::Databases reopened;
    std::string error;
    ASSERT_TRUE(server::openStore(folder.path(), {.syncToDisk = false}, reopened, error)) << error;
    EXPECT_EQ(reopened.readNode(Db::Main, {"S", user.uid}), json("{'p':3}"));
}

TEST_F(Batches, AFailedSyncRefusesItsBatchesAndEveryWriteAfter) {
    send(reader, "{'id':1,'op':'listen','path':'@/c'}");
    reader.take();
    send(writer, "{'id':1,'op':'set','path':'@/c','value':1}");
    store->awaitSync();
    // Written beside the first batch's sync.
    send(writer, "{'id':2,'op':'set','path':'@/c','value':2}");
    store->awaitBatchesWritten(2);
    send(writer, "{'id':3,'op':'set','path':'@/n','value':3}");
    store->awaitBatchesWritten(3);

    // What the disk holds of them is unknown, so they are taken back, and the file is trusted with no more.
    store->failsSyncs = true;
    store->openGate();
    runPosted();
    EXPECT_EQ(writer.take(), expected({"{'id':1,'error':'unavailable'}", "{'id':2,'error':'unavailable'}",
                                       "{'id':3,'error':'unavailable'}"}));
    EXPECT_EQ(hub->databases().readNode(Db::Main, {"S", user.uid}), Value());

    // The later batches' results, which the first's refusal has answered already, pass unheard.
    store->failsSyncs = false;
    send(writer, "{'id':4,'op':'set','path':'@/c','value':4}");
    finishBatches();
    EXPECT_EQ(writer.take(), expected({"{'id':4,'error':'unavailable'}"}));
    EXPECT_THAT(reader.take(), IsEmpty());

    hub.reset();
    store = nullptr;
    server::Databases reopened;
    std::string error;
    ASSERT_TRUE(server::openStore(folder.path(), {.syncToDisk = false}, reopened, error)) << error;
    EXPECT_EQ(reopened.readNode(Db::Main, {"S", user.uid}), Value());
}

/// A device's queue requests, which the matchmaker follows on the hub's thread.
using Requests = Batches;

TEST_F(Requests, ARequestWrittenAgainFromAnotherSocketLapsesWithThatOne) {
    send(writer, "{'id':1,'op':'set','path':'@/c','value':5000}");
    finishBatches();
    // The device reconnects while the hub still holds its first socket, and files the same request.
    Socket first, again;
    for (Socket* socket : {&first, &again}) {
        socket->id = hub->open(*socket, Db::Lobby);
        send(*socket, "{'id':0,'op':'auth','token':'" + user.token + "'}");
    }
    const std::string request =
        "{'id':1,'op':'set','path':'cmd/" + user.uid + "','value':'m~2~1~Ann~5~1~IN~405~7'}";
    const auto waits = [&] { return !hub->databases().readNode(Db::Lobby, {"cmd", user.uid}).isNull(); };
    send(first, request);
    send(again, request);
    hub->close(first.id);
    EXPECT_TRUE(waits());
    hub->close(again.id);
    EXPECT_FALSE(waits());
}

} // namespace
} // namespace test
