#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A file that is written under another name and then takes its own in one step, so that it is seen whole
/// or not at all. Unless it is committed, it is removed. After a failure `errno` has the reason.
class PendingFile {
public:
    /// Writers that may work on one path at the same time need a suffix each.
    explicit PendingFile(std::string finalPath, const std::string& suffix = ".part");
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool isOpen() const { return descriptor >= 0; }
    const std::string& getTemporaryPath() const { return temporaryPath; }

    bool write(std::string_view bytes);
    /// Waits for the disk, and replaces any file of that name.
    bool commit();

private:
    std::string path;
    std::string temporaryPath;
    int descriptor;
    bool committed = false;
};

} // namespace engine
