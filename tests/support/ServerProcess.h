#pragma once

#include "support/Process.h"

#include <cstdint>

namespace test {

/// The zimo-server program on a free loopback port.
class ServerProcess : public Process {
public:
    /// Returns when the program listens, and aborts if it does not.
    explicit ServerProcess(const std::string& dataDir);
    /// The same for another program that says where it listens as zimo-server does.
    explicit ServerProcess(const std::vector<std::string>& command);

    uint16_t port() const { return listeningPort; }

private:
    uint16_t listeningPort = 0;
};

} // namespace test
