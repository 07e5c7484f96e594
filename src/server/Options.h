#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace server {

class Store;

/// Milliseconds since 1970. It is called on the server's thread.
using Clock = std::function<int64_t()>;

inline int64_t systemTimeMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

/// Socket deadlines run on the machine's steady clock, whatever `Options::clock` says. Those of a
/// WebSocket are checked at each ping.
struct Deadlines {
    int pingEveryMs = 5'000;
    int authMs = 10'000;
    int pongMs = 15'000;
    /// An HTTP request that waits this long for its answer is told that it is late.
    int answerMs = 11'000;
};

struct Options {
    std::string host = "127.0.0.1";
    uint16_t port = 8460;    ///< 0 picks a free one.
    std::string dataDir;     ///< Made if it is missing. One server at a time can use it.
    std::string facebookUrl; ///< Where access tokens are checked; empty refuses them all.
    /// How long a check of an access token may take: less than `Deadlines::answerMs`.
    int facebookTimeoutMs = 10'000;
    Clock clock = systemTimeMs; ///< The time of timestamps, lapses and match rules.
    Deadlines deadlines;
    bool syncToDisk = true;     ///< Without it a write survives a crash of the server, but not a power cut.
    bool writeLogAhead = false; ///< See `StoreOptions`.
    /// Given the store of the data folder, returns the one that the hub is to write to: a test's way
    /// between the two. Without it, the hub writes to the store itself.
    std::function<std::unique_ptr<Store>(std::unique_ptr<Store>)> wrapStore;
};

} // namespace server
