/*
 * Turns the command line into `server::Options`, prepares the process, starts the server and then
 * sleeps in `sigwait` until SIGINT or SIGTERM arrives. The order in `main` matters: the stop
 * signals must be blocked before `Server::start`, since a new thread inherits the signal mask of
 * the one that creates it. A bad address exits with 2, a failed start with 1, a stop signal with
 * 0.
 */
#include "server/Server.h"

#include <charconv>
#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <sys/resource.h>

namespace {

/// Reads HOST:PORT. An IPv6 host stands in brackets.
bool parseAddress(std::string_view text, server::Options& options) {
    // The last colon parts host from port, so an IPv6 host keeps its own: "[::1]:80" splits at
    // index 5 into "::1" and 80.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    const std::string_view host = text.substr(0, colon);
    options.host = host.starts_with('[') && host.ends_with(']') ? host.substr(1, host.size() - 2) : host;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data() + colon + 1, end, options.port);
    // An empty port or one too large for the field sets `ec`; text after the digits, as in "80x",
    // leaves `ptr` short of the end.
    return result.ec == std::errc() && result.ptr == end;
}

std::string defaultDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/zimo-server";
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.local/share/zimo-server" : "zimo-server-data";
}

/// Each device holds two sockets, and the usual soft limit is 1024.
void raiseDescriptorLimit() {
    if (rlimit limit{}; getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

/// Blocks them for the threads to come too, so that `sigwait` gets them.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int main(int argc, char** argv) {
    server::Options options;
    options.dataDir = defaultDataDir();
    options.writeLogAhead = true; // Unlike the game's own server, this one serves many players.
    std::string address = fmt::format("{}:{}", options.host, options.port);

    CLI::App app("The server for Zimo's accounts, wallets and online matches.");
    app.add_option("--listen", address, "Where to listen; port 0 picks a free one")
        ->type_name("HOST:PORT")
        ->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "Where to keep the data")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("--facebook-url", options.facebookUrl, "Where to check Facebook access tokens")
        ->type_name("URL");
    CLI11_PARSE(app, argc, argv);
    if (!parseAddress(address, options)) {
        fmt::print(stderr, "--listen wants HOST:PORT, not \"{}\".\n", address);
        return 2;
    }

    raiseDescriptorLimit();
    // Without this, writing to a connection that the peer has closed would kill the process
    // instead of failing with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN); // A file-size limit refuses a write as a full disk does.
    const sigset_t stopSignals = blockStopSignals();

    std::string error;
    const auto running = server::Server::start(options, error);
    if (!running) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    // The port comes from the server, since `--listen` may have asked for port 0. The flush
    // matters when stdout is a pipe or a file: the line would otherwise sit in the buffer while
    // `sigwait` blocks.
    fmt::print("listening on {}:{}\n", address.substr(0, address.rfind(':')), running->port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
}
