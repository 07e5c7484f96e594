/*
 * Writes to a temporary file beside the target and renames it over the target on commit.
 */
#include "engine/io/PendingFile.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

// The initializers depend on the order of the members: temporaryPath is built from path, and
// descriptor from temporaryPath.
PendingFile::PendingFile(std::string finalPath, const std::string& suffix)
    : path(std::move(finalPath)), temporaryPath(path + suffix),
      descriptor(open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR)) {}

PendingFile::~PendingFile() {
    if (!isOpen())
        return;
    close(descriptor);
    if (!committed)
        unlink(temporaryPath.c_str());
}

bool PendingFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        // The system may take only part of the bytes, or be interrupted by a signal; the loop
        // carries on with the rest.
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            return false;
    }
    return true;
}

bool PendingFile::commit() {
    // Syncing comes first, so that the final name does not point at contents that have not reached
    // the disk.
    committed = fsync(descriptor) == 0 && std::rename(temporaryPath.c_str(), path.c_str()) == 0;
    return committed;
}

} // namespace engine
