/*
 * Runs a child program with its output going to a file, and polls for its end. The status stays
 * negative until isRunning has reaped the child, and waiting, signalling and destruction all go
 * through that one method.
 */
#include "support/Process.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

bool eventually(const std::function<bool()>& condition, int limitSeconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(limitSeconds);
    while (!condition()) {
        if (steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

Process::Process(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    const int output = open((folder / "output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (output < 0 || (child = fork()) < 0)
        std::abort();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvp(arguments[0], arguments.data());
        // Reached when execvp fails, which then shows as status 127. Unlike exit, it runs no exit
        // handlers and flushes no buffers that the fork copied from the parent.
        _exit(127);
    }
    close(output);
}

Process::~Process() {
    if (end(SIGTERM) < 0)
        end(SIGKILL);
}

bool Process::isRunning() {
    if (int raw = 0; status < 0 && waitpid(child, &raw, WNOHANG) == child)
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status < 0;
}

int Process::wait() {
    return eventually([this] { return !isRunning(); }) ? status : -1;
}

int Process::end(int signal) {
    // Once reaped, the pid may belong to another process, so nothing is signalled then.
    if (isRunning())
        kill(child, signal);
    return wait();
}

} // namespace test
