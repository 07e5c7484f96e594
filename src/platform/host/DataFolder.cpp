/*
 * Claims a data folder for one running game and passes links to that game through a named pipe.
 * The claim takes a file lock before it opens the pipe for reading. Another process can then use
 * handOver, and takeLink collects what has arrived.
 */
#include "host/DataFolder.h"

#include "engine/core/PercentEncoding.h"
#include "host/Addresses.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;

/// A link crosses the pipe in a packet of this size, padded with NULs, which is written in one piece.
using Packet = std::array<char, maxLinkBytes + 1>;
// POSIX keeps a pipe write of up to PIPE_BUF bytes whole, so packets from several processes cannot
// mix.
static_assert(sizeof(Packet) <= PIPE_BUF);

std::string cannotWrite(const std::string& path, int reason) {
    return fmt::format("Cannot write to the data folder {}: {}.", path, std::strerror(reason));
}

} // namespace

bool makeWritableFolder(const std::string& path, std::string& error) {
    std::error_code failure;
    // Permissions are set only on a folder created just now; an existing one keeps its own.
    if (fs::create_directories(path, failure))
        fs::permissions(path, fs::perms::owner_all, failure);
    if (!failure && access(path.c_str(), W_OK | X_OK) == 0)
        return true;
    error = cannotWrite(path, failure ? failure.value() : errno);
    return false;
}

DataFolder::DataFolder(const std::string& folder) {
    std::error_code ignored;
    path = fs::absolute(folder, ignored);
}

DataFolder::Claim DataFolder::claim(std::string& error) {
    if (!makeWritableFolder(path, error))
        return Claim::Unwritable;
    // The lock lasts while this descriptor is open, and the system drops it when the process ends,
    // even by a crash. O_CLOEXEC keeps it from programs started with exec.
    lock = Descriptor(open((path + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, ownerOnly));
    if (!lock || flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        const bool inUse = errno == EWOULDBLOCK;
        error = inUse ? fmt::format("Another game is running on the data folder {}.", path)
                      : cannotWrite(path, errno);
        return inUse ? Claim::InUse : Claim::Unwritable;
    }
    // On a file system without pipes the game runs all the same, and takes no links.
    mkfifo(linkPipe().c_str(), ownerOnly);
    // Opening for writing as well keeps a writer on the pipe, so an empty pipe does not read as
    // end of file once a sender closes it.
    links = Descriptor(open(linkPipe().c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    return Claim::Granted;
}

bool DataFolder::handOver(const std::string& link) const {
    Packet packet{};
    link.copy(packet.data(), maxLinkBytes);
    // Without a reader, a non-blocking open for writing fails, so handOver returns false when no
    // game has the pipe open.
    const Descriptor pipe(open(linkPipe().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    return pipe && write(pipe.get(), packet.data(), packet.size()) == std::ssize(packet);
}

std::optional<std::string> DataFolder::takeLink() {
    std::optional<std::string> link;
    // Empties the pipe and keeps the last link. An empty pipe, or one that could not be opened,
    // ends the loop at the first read.
    for (Packet packet; read(links.get(), packet.data(), packet.size()) == std::ssize(packet);)
        link.emplace(packet.data(), strnlen(packet.data(), maxLinkBytes));
    return link;
}

std::string DataFolder::accountFolder(const std::string& serverUrl) const {
    std::string name = serverUrl.empty() ? "local" : serverUrl;
    if (const std::size_t separator = name.find("://"); separator != name.npos)
        name.replace(separator, std::strlen("://"), "_");
    if (const std::size_t colon = name.rfind(':'); colon != name.npos)
        name[colon] = '_';
    return path + "/accounts/" + engine::percentEncoded(name);
}

} // namespace host
