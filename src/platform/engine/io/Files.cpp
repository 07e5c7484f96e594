/*
 * Resolves file names against the search folders and the asset root, and reads what it finds. The
 * settings are plain globals without a lock, and each look-up asks the disk anew.
 */
#include "engine/io/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::files {
namespace {

namespace fs = std::filesystem;

std::string assetRoot;
std::string writablePath;
std::vector<std::string> searchPaths;

bool isRegularFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

} // namespace

void setAssetRoot(std::string folder) {
    assetRoot = std::move(folder);
}

void setWritablePath(std::string folder) {
    // Joining an empty name adds a separator only where it is missing: "/data" and "/data/" both
    // become "/data/".
    writablePath = (fs::path(std::move(folder)) / "").string();
}

const std::string& getWritablePath() {
    return writablePath;
}

void setSearchPaths(std::vector<std::string> folders) {
    searchPaths = std::move(folders);
}

std::string fullPathFor(std::string_view name) {
    // System calls end a path at a NUL, so such a name would reach a different file.
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return {};
    const fs::path root = assetRoot;
    for (const std::string& folder : searchPaths) {
        // An absolute part replaces whatever stands before it: root "/app" with folder "/extra"
        // looks in "/extra".
        if (const fs::path path = root / folder / name; isRegularFile(path))
            return path;
    }
    return isRegularFile(root / name) ? root / name : "";
}

bool exists(std::string_view name) {
    return !fullPathFor(name).empty();
}

std::string readText(std::string_view name) {
    std::ostringstream text;
    text << std::ifstream(fullPathFor(name), std::ios::binary).rdbuf();
    return text.str();
}

} // namespace engine::files
