/*
 * Starts a server program as a child process and takes the port from the greeting it prints, so
 * that servers in parallel tests need not agree on one.
 */
#include "support/ServerProcess.h"

#include <cstdlib>

#include <fmt/core.h>

namespace test {

ServerProcess::ServerProcess(const std::string& dataDir)
    : ServerProcess({ZIMO_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data-dir", dataDir}) {}

ServerProcess::ServerProcess(const std::vector<std::string>& command) : Process(command) {
    constexpr std::string_view greeting = "listening on 127.0.0.1:";
    const bool spoke =
        eventually([this] { return output().find('\n') != std::string::npos || !isRunning(); });
    if (!spoke || !output().starts_with(greeting)) {
        fmt::print(stderr, "{} did not start: {}\n", command[0], output());
        std::abort();
    }
    listeningPort = std::stoi(output().substr(greeting.size()));
}

} // namespace test
