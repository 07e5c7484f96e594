#pragma once

#include "server/Server.h"
#include "server/data/Accounts.h"
#include "support/TempFolder.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

/// A real server on loopback, with a folder of its own and a clock that moves only when told to.
/// It aborts the test if it cannot start.
class TestServer {
public:
    static constexpr int64_t startTimeMs = 1'800'000'000'000;

    /// `adjust` may change the options. As given, they do not wait for the disk to sync, and close no
    /// socket for being slow.
    explicit TestServer(const std::function<void(server::Options&)>& adjust = {});
    ~TestServer();

    uint16_t port() const { return options.port; }
    /// "ws://127.0.0.1:PORT"
    std::string url() const;
    const std::string& dataDir() const { return options.dataDir; }

    int64_t nowMs() const { return timeMs; }
    /// Costs nothing, so it suits every frame. What falls due happens before the next request, or at
    /// `runDue`.
    void setTime(int64_t ms) { timeMs = ms; }
    /// Returns when all that is due has lapsed, and its events have been offered to the sockets.
    void runDue();
    /// Moves the clock, and runs what is due if the server is up.
    void advance(int64_t ms);

    /// Drops every socket without a word, as a killed server does. What the store had under way reaches the
    /// disk, as it would, and is told of in `takeChanges`, but no answer to it leaves.
    void stop();
    /// Starts again, on the same port and data.
    void start();
    void restart();

    // These need the server up.

    /// Any node, whatever the rules say.
    wire::Value read(server::Db db, std::string_view path);
    /// Writes any node. Listeners hear of it, but the matchmaker does not react to it.
    void seed(server::Db db, std::string_view path, const wire::Value& value);
    server::Credentials signUp();
    /// From now on every stored change is kept for `takeChanges`, across restarts too.
    void keepChanges();

    // These need `keepChanges`.

    struct StoredChange {
        server::Change change;
        /// By the server's clock, when it was stored.
        int64_t timeMs;
    };
    /// Those since the last call, in order.
    std::vector<StoredChange> takeChanges();
    /// While set, the next write is stored and then every socket breaks, before its answer or its events
    /// have left. That clears it.
    std::atomic<bool> losesNextAnswer = false;

    // The disk's answer, for a batch that is under way when a request arrives.

    /// The next batch waits at the disk until `endHeldBatch`.
    void holdNextBatch();
    /// Runs `work` on the server's thread and returns once it has run, without waiting for the disk:
    /// so what it changed can be held there.
    void runAtOnce(const std::function<void(server::Hub&)>& work);
    /// Once the held batch has reached the disk, lets it go on the server's thread, after all that
    /// reached that thread before: stored, or refused as by a full disk. Returns once that is told.
    void endHeldBatch(bool stored);

private:
    struct Gate;
    class GatedStore;

    void breakSockets() const;
    /// Lets a held batch be stored, and waits for what `runAtOnce` left running.
    void openGate();

    bool keepsChanges = false;
    std::atomic<std::size_t> storedCount = 0; ///< Of the changes kept.
    std::mutex changesMutex;
    std::vector<StoredChange> changes;
    TempFolder folder;
    std::atomic<int64_t> timeMs = startTimeMs;
    std::shared_ptr<Gate> gate;
    std::vector<std::thread> runningAtOnce;
    server::Options options;
    std::unique_ptr<server::Server> running;
};

} // namespace test
