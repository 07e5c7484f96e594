/*
 * Runs a real server inside the test's process, on a clock that the test moves. Work on the hub
 * goes through `run`, which carries it to the server's thread, while the gate lets a test stop a
 * batch on its way to the store. The gate and the list of changes are shared between threads, each
 * under a mutex of its own. A held batch must be let go before the server is stopped or destroyed,
 * so both begin with `openGate`.
 */
#include "support/TestServer.h"

#include "server/Hub.h"

#include <condition_variable>
#include <future>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

#include <fmt/core.h>
#include <netinet/in.h>

namespace test {

using namespace std::chrono_literals;

// A test sets `holdsNext`; the next write clears it, sets `holding` and waits until an `outcome`
// is there. The mutex guards all three.
struct TestServer::Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool holdsNext = false;
    bool holding = false;
    std::optional<bool> outcome; ///< Of the batch held.
};

/// The data folder's store, but for a batch that the gate holds.
class TestServer::GatedStore final : public server::Store {
public:
    GatedStore(std::unique_ptr<server::Store> store, std::shared_ptr<Gate> gate)
        : store(std::move(store)), gate(std::move(gate)) {}

    bool write(std::span<const server::Change> changes) override {
        std::unique_lock lock(gate->mutex);
        // The exchange makes the hold count for one batch: those after it pass straight through.
        if (!std::exchange(gate->holdsNext, false))
            return store->write(changes);
        gate->holding = true;
        gate->changed.notify_all();
        gate->changed.wait(lock, [this] { return gate->outcome.has_value(); });
        gate->holding = false;
        // Taking the outcome out leaves none behind, so that a later held batch waits for its own.
        // If it is false, the write is reported as failed and the store never sees the batch.
        return *std::exchange(gate->outcome, std::nullopt) && store->write(changes);
    }

    bool foldSome() override { return store->foldSome(); }

private:
    std::unique_ptr<server::Store> store;
    std::shared_ptr<Gate> gate;
};

TestServer::TestServer(const std::function<void(server::Options&)>& adjust) : gate(std::make_shared<Gate>()) {
    // Port 0 lets the system choose. `start` puts the chosen port back into the options, so a
    // restart asks for the same one.
    options.port = 0;
    options.dataDir = folder.path();
    options.clock = [this] { return nowMs(); };
    options.deadlines.authMs = options.deadlines.pongMs = std::numeric_limits<int>::max();
    options.syncToDisk = false;
    options.wrapStore = [gate = gate](std::unique_ptr<server::Store> store) {
        return std::make_unique<GatedStore>(std::move(store), gate);
    };
    if (adjust)
        adjust(options);
    start();
}

// A batch still held would keep the server from ending, and a thread not joined would end the
// program. The server is the last member and so goes first, while the clock and the change list
// that its callbacks use still exist.
TestServer::~TestServer() {
    openGate();
}

std::string TestServer::url() const {
    return fmt::format("ws://127.0.0.1:{}", port());
}

void TestServer::runDue() {
    running->run([](server::Hub& hub) { hub.lapse(); });
}

void TestServer::advance(int64_t ms) {
    timeMs += ms;
    if (running)
        runDue();
}

void TestServer::start() {
    // While the server was down, the system may have lent its port to somebody's outgoing connection.
    std::string error;
    // 600 attempts with 100 ms between them give the port about a minute to come free.
    for (int attempt = 0; attempt < 600; ++attempt) {
        running = server::Server::start(options, error);
        if (running) {
            // Each start makes a new hub, so the callback that keeps changes has to be set again.
            options.port = running->port();
            if (keepsChanges)
                keepChanges();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    fmt::print(stderr, "{}\n", error);
    std::abort();
}

void TestServer::stop() {
    openGate();
    if (!running)
        return;
    // The sockets go before the waiting below, so that no answer to the work still under way gets
    // out.
    breakSockets();
    // A stored change may set off another, such as the places that a last move gives; each reaches the disk
    // and is told of before the server goes, or the books would miss what the devices read after it.
    for (std::size_t told = SIZE_MAX; told != storedCount;) {
        // Repeats until a pass adds nothing. If 5 changes were told of and the first pass brings a
        // sixth, a second pass runs and finds 6 again. When no changes are kept the count stays 0,
        // and one pass is made.
        told = storedCount;
        running->run([](server::Hub&) {});
    }
    running.reset();
}

void TestServer::restart() {
    stop();
    start();
}

wire::Value TestServer::read(server::Db db, std::string_view path) {
    wire::Value value;
    running->run(
        [&](server::Hub& hub) { value = hub.databases().readNode(db, wire::parsePath(path).value()); });
    return value;
}

void TestServer::seed(server::Db db, std::string_view path, const wire::Value& value) {
    running->run([&](server::Hub& hub) {
        hub.databases().writeNode(db, wire::parsePath(path).value(), wire::stored(value, options.clock()));
        hub.lapseAfresh();
    });
}

server::Credentials TestServer::signUp() {
    server::Credentials credentials;
    running->run([&](server::Hub& hub) { credentials = server::signUpGuest(hub.databases()); });
    return credentials;
}

void TestServer::keepChanges() {
    keepsChanges = true;
    running->run([this](server::Hub& hub) {
        hub.onStored = [this](const server::Change& change) {
            // The exchange clears the flag, so only one change breaks the sockets.
            if (losesNextAnswer.exchange(false))
                breakSockets();
            // This runs on the server's thread, while `takeChanges` empties the list from the
            // test's. That does not lower `storedCount`, which `stop` compares.
            const std::lock_guard lock(changesMutex);
            changes.push_back({change, timeMs});
            ++storedCount;
        };
    });
}

// Goes through the process's descriptors, since the server's are not handed out. A client's end in
// this same process has the port as its peer's and not as its own, so it is passed over, and the
// listening socket has no peer. `shutdown` ends the connection but leaves the descriptor to its
// owner, which still has to close it.
void TestServer::breakSockets() const {
    for (int descriptor = 0; descriptor < FD_SETSIZE; ++descriptor) {
        sockaddr_in own{}, peer{};
        socklen_t ownSize = sizeof own, peerSize = sizeof peer;
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&own), &ownSize) == 0 &&
            own.sin_family == AF_INET && ntohs(own.sin_port) == port() &&
            getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0)
            shutdown(descriptor, SHUT_RDWR);
    }
}

std::vector<TestServer::StoredChange> TestServer::takeChanges() {
    const std::lock_guard lock(changesMutex);
    return std::exchange(changes, {});
}

void TestServer::holdNextBatch() {
    const std::scoped_lock lock(gate->mutex);
    gate->holdsNext = true;
}

void TestServer::runAtOnce(const std::function<void(server::Hub&)>& work) {
    std::promise<void> ran;
    std::future<void> hasRun = ran.get_future();
    // `run` may not return while the batch is held, so it gets a thread of its own, and the
    // promise tells when the work itself is done. The promise moves into the thread because this
    // function can return while `set_value` is still finishing.
    runningAtOnce.emplace_back([this, work, ran = std::move(ran)]() mutable {
        running->run([&](server::Hub& hub) {
            work(hub);
            ran.set_value();
        });
    });
    hasRun.wait();
}

void TestServer::endHeldBatch(bool stored) {
    {
        std::unique_lock lock(gate->mutex);
        if (!gate->changed.wait_for(lock, 60s, [this] { return gate->holding; }))
            std::abort(); // No batch came, and none will.
    }
    // Going through `run` puts the release behind what was queued before it. The held write waits
    // on a different thread, and its wait gives up the mutex, so this can take it.
    running->run([&](server::Hub&) {
        const std::scoped_lock lock(gate->mutex);
        gate->outcome = stored;
        gate->changed.notify_all();
    });
    openGate();
}

void TestServer::openGate() {
    {
        const std::scoped_lock lock(gate->mutex);
        // Drops a hold that no batch has met yet, or a later write would wait with nobody to
        // release it.
        gate->holdsNext = false;
        // An outcome that is already set stays: a refusal by `endHeldBatch` may not have been
        // picked up by the writer yet.
        if (gate->holding && !gate->outcome)
            gate->outcome = true;
        gate->changed.notify_all();
    }
    // Joined outside the lock, which the writer needs to wake up. The exchange empties the list,
    // so a second call, as from the destructor after `stop`, joins nothing twice.
    for (std::thread& thread : std::exchange(runningAtOnce, {}))
        thread.join();
}

} // namespace test
