/*
 * Reads the command line into the options, checks them, sets up signals and the allocator for the
 * whole process, and then hands over to the program's run. Bad arguments and a failed start end
 * with different exit statuses, each with a logged reason.
 */
#include "engine/core/Log.h"
#include "host/Addresses.h"
#include "host/Program.h"
#include "host/System.h"

#include <csignal>

#include <CLI/CLI.hpp>
#include <malloc.h>

namespace {

constexpr int cannotStart = 1;
constexpr int badUsage = 2;
// Blocks from 131072 bytes up get a mapping of their own, which goes back to the system when
// freed. Setting the threshold also stops glibc from raising it by itself as such blocks are
// freed.
constexpr int largeBlockBytes = 128 * 1024;

int fail(int status, const std::string& reason) {
    engine::warn("zimo: %s", reason.c_str());
    return status;
}

} // namespace

int main(int argc, char** argv) {
    host::Options options{.dataFolder = host::defaultDataFolder()};

    CLI::App commandLine("Zimo, a dice board game for two to four players.", "zimo");
    commandLine.set_version_flag("--version", "Zimo " ZIMO_VERSION);
    commandLine
        .add_option("--data-dir", options.dataFolder, "Where to keep accounts, preferences and settings")
        ->type_name("DIR")
        ->capture_default_str();
    commandLine
        .add_option("--server", options.server, "Play on this zimo-server: ws://HOST:PORT or wss://HOST:PORT")
        ->type_name("URL");
    commandLine
        .add_option("INVITE_LINK", options.inviteLink, "An invitation to a room: zimo://play/?roomId=...")
        ->type_name("");
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::Success& helpOrVersion) {
        // Help and version requests are thrown too, as a kind of ParseError, so this handler has
        // to stand before the general one.
        return commandLine.exit(helpOrVersion);
    } catch (const CLI::ParseError& mistake) {
        return fail(badUsage, std::string(mistake.what()) + ". Try --help.");
    }
    if (options.inviteLink && !host::isLink(*options.inviteLink))
        return fail(badUsage, "That is no invite link: " + *options.inviteLink);
    // Checked only after parsing, so that --data-dir can stand in for a missing home folder and
    // --help works without one.
    if (options.dataFolder.empty())
        return fail(badUsage, "There is no data folder; name one with --data-dir.");

    // A closed socket or a file-size limit fails the write, and does not end the game.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    // Left to itself, the allocator keeps the memory of every large picture that was ever decoded.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);

    std::string error;
    return host::runProgram(options, error) ? 0 : fail(cannotStart, error);
}
