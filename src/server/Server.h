#pragma once

#include "server/Options.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace server {

class Hub;

/// Accounts, both databases and the matchmaker behind one port, running on a thread of their own.
class Server {
public:
    /// Returns once the port is open. Null, with a sentence in `error`, if the data or the port is
    /// not to be had.
    static std::unique_ptr<Server> start(const Options& options, std::string& error);

    /// Drops every socket and ends the thread. All that was acknowledged is on disk already.
    ~Server();

    uint16_t port() const;

    /// Runs `work` on the server's thread, and returns when what it wrote is stored (or refused by the
    /// disk, and undone) and its events have been offered to the sockets. For any thread but the server's.
    void run(const std::function<void(Hub&)>& work);

private:
    class Loop;
    explicit Server(std::unique_ptr<Loop> loop);
    std::unique_ptr<Loop> loop;
};

} // namespace server
