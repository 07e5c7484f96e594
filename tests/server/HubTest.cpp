// The hub on its own, with its batches' results handed over only when the test says so.

#include "server/Hub.h"
#include "server/ServerTest.h"
#include "server/data/Accounts.h"
#include "server/data/Economy.h"
#include "support/TempFolder.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace test {
namespace {

using namespace std::chrono_literals;

/// The real SQLite file, which refuses every write while told to.
class RefusingStore final : public server::Store {
public:
    explicit RefusingStore(std::unique_ptr<server::Store> store) : store(std::move(store)) {}

    bool write(std::span<const server::Change> changes) override { return !refuses && store->write(changes); }
    bool foldSome() override { return store->foldSome(); }

    std::atomic<bool> refuses = false;

private:
    std::unique_ptr<server::Store> store;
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
        auto refusing = std::make_unique<RefusingStore>(std::move(opened));
        store = refusing.get();
        hub.emplace(
            std::move(databases), std::move(refusing), [] { return int64_t{1000}; },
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

    /// Hands the hub the result of the batch under way, as its thread would.
    void finishBatch() {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(arrived.wait_for(lock, 10s, [this] { return !results.empty(); }))
            << "no batch was stored";
        const std::function<void()> result = std::move(results.front());
        results.clear();
        lock.unlock();
        result();
        hub->commit();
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
    RefusingStore* store = nullptr;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::function<void()>> results;
    std::optional<server::Hub> hub;
    Socket writer, reader;
};

TEST_F(Batches, WritesGoOnWhileTheDiskSyncsAndNothingLeavesBeforeItsOwnSync) {
    send(reader, "{'id':1,'op':'listen','path':'@/c'}");
    EXPECT_EQ(reader.take(), expected({"{'type':'value','path':'@/c','value':null}", "{'id':1,'ok':true}"}));

    send(writer, "{'id':1,'op':'set','path':'@/c','value':1}");
    send(writer, "{'id':2,'op':'set','path':'@/c','value':2}");
    send(writer, "{'id':3,'op':'listen','path':'@/c'}");
    send(reader, "{'id':2,'op':'get','path':'@/c'}");
    send(reader, "{'id':3,'op':'listen','path':'@/n'}");
    EXPECT_THAT(writer.take(), IsEmpty());
    EXPECT_THAT(reader.take(), IsEmpty());

    // The first batch holds the first write alone; the second waits behind it.
    finishBatch();
    EXPECT_EQ(writer.take(), expected({"{'id':1,'ok':true}"}));
    EXPECT_EQ(reader.take(), expected({"{'type':'value','path':'@/c','value':1}"}));

    finishBatch();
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
    store->refuses = true;
    send(writer, "{'id':1,'op':'set','path':'@/c','value':1}");
    send(writer, "{'id':2,'op':'update','path':'@','values':{'c':2,'n':2}}");
    send(reader, "{'id':1,'op':'get','path':'@/c'}");
    send(reader, "{'id':2,'op':'listen','path':'@/n'}");
    bool announced = true;
    hub->afterStored([&](bool stored) { announced = stored; });
    finishBatch();
    EXPECT_EQ(writer.take(), expected({"{'id':1,'error':'unavailable'}", "{'id':2,'error':'unavailable'}"}));
    EXPECT_EQ(reader.take(), expected({"{'id':1,'ok':true,'value':null}",
                                       "{'type':'value','path':'@/n','value':null}", "{'id':2,'ok':true}"}));
    EXPECT_FALSE(announced);
    EXPECT_EQ(hub->databases().readNode(Db::Main, {"S", user.uid}), Value());

    // The listen that was made meanwhile hears of what comes after.
    store->refuses = false;
    send(writer, "{'id':3,'op':'set','path':'@/n','value':3}");
    finishBatch();
    EXPECT_EQ(writer.take(), expected({"{'id':3,'ok':true}"}));
    EXPECT_EQ(reader.take(), expected({"{'type':'value','path':'@/n','value':3}"}));
}

/// A device's queue requests, which the matchmaker follows on the hub's thread.
using Requests = Batches;

TEST_F(Requests, ARequestWrittenAgainFromAnotherSocketLapsesWithThatOne) {
    send(writer, "{'id':1,'op':'set','path':'@/c','value':5000}");
    finishBatch();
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
