#include "support/ServerProcess.h"

#include "support/RawSocket.h"

#include <csignal>
#include <utility>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

ServerProcess::ServerProcess(const std::string& dataDir)
    : ServerProcess({ZIMO_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data-dir", dataDir.c_str()}) {}

ServerProcess::ServerProcess(const std::vector<const char*>& command) {
    std::vector<const char*> arguments = command;
    arguments.push_back(nullptr);
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (child = fork()) < 0)
        std::abort();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDOUT_FILENO);
        execv(arguments[0], const_cast<char**>(arguments.data()));
        _exit(127);
    }
    close(ends[1]);
    const std::string line = RawSocket(ends[0]).readThrough("\n").value_or("");
    if (!line.starts_with("listening on 127.0.0.1:"))
        std::abort();
    listeningPort = std::stoi(line.substr(line.find(':') + 1));
}

ServerProcess::~ServerProcess() {
    end(SIGKILL);
}

int ServerProcess::end(int signal) {
    int status = -1;
    if (child > 0) {
        kill(child, signal);
        waitpid(std::exchange(child, 0), &status, 0);
    }
    return status;
}

} // namespace test
