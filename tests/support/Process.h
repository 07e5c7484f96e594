#pragma once

#include "support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace test {

/// Looks every few milliseconds, for what another process brings about. False after `limitSeconds`.
[[nodiscard]] bool eventually(const std::function<bool()>& condition, int limitSeconds = 60);

/// A program from the PATH, with its output recorded. It never outlives the thread that started it.
class Process {
public:
    explicit Process(const std::vector<std::string>& command);
    ~Process();

    pid_t pid() const { return child; }
    /// Standard output and standard error so far.
    std::string output() const { return readFile(folder / "output"); }

    bool isRunning();
    /// The exit status; 128 plus the signal that ended it; or -1 when it still runs after a minute.
    int wait();
    /// Sends the signal, and waits.
    int end(int signal);

private:
    TempFolder folder;
    pid_t child = 0;
    int status = -1;
};

} // namespace test
