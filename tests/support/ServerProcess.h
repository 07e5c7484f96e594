#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace test {

/// The zimo-server program on a free loopback port. It never outlives the thread that started it.
class ServerProcess {
public:
    /// Returns when the program listens, and aborts if it does not.
    explicit ServerProcess(const std::string& dataDir);
    /// The same for another program that says where it listens as zimo-server does.
    explicit ServerProcess(const std::vector<const char*>& command);
    ServerProcess(const ServerProcess&) = delete;
    ~ServerProcess();

    uint16_t port() const { return listeningPort; }
    pid_t pid() const { return child; }

    /// Sends the signal and returns the wait status, which is 0 for a clean exit.
    int end(int signal);

private:
    pid_t child = 0;
    uint16_t listeningPort = 0;
};

} // namespace test
