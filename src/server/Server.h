#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace server {

class Hub;

/// Milliseconds since 1970. It is called on the server's thread.
using Clock = std::function<int64_t()>;

int64_t systemTimeMs();

/// Socket deadlines run on the machine's steady clock, whatever `Options::clock` says.
struct Deadlines {
    int authMs = 10'000;
    int pingAfterMs = 5'000;
    int pongMs = 15'000;
};

struct Options {
    std::string host = "127.0.0.1";
    uint16_t port = 8460;       ///< 0 picks a free one.
    std::string dataDir;        ///< Made if it is missing. One server at a time can use it.
    std::string facebookUrl;    ///< Where access tokens are checked; empty refuses them all.
    Clock clock = systemTimeMs; ///< The time of timestamps, lapses and match rules.
    Deadlines deadlines;
};

/// Accounts, both databases and the matchmaker behind one port, running on threads of their own.
class Server {
public:
    /// Returns once the port is open. Null, with a sentence in `error`, if the data or the port is
    /// not to be had.
    static std::unique_ptr<Server> start(const Options& options, std::string& error);

    /// Stores what has been accepted, closes every socket and ends the threads.
    ~Server();

    uint16_t port() const;

    /// Runs `work` on the server's thread, and returns when what it wrote is on disk and its events
    /// are on their way. For any thread but the server's.
    void run(const std::function<void(Hub&)>& work);

private:
    struct Parts;
    explicit Server(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts;
};

} // namespace server
