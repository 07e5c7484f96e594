/*
 * Finds the folders the host works with from the environment and the running program's own path,
 * and closes the descriptors it owns. A lookup that fails gives an empty string, which callers
 * must test for.
 */
#include "host/System.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace host {

namespace fs = std::filesystem;

std::string environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string defaultDataFolder() {
    // A relative path is passed over for HOME, so the data folder does not depend on where the
    // program was started.
    if (const std::string data = environmentVariable("XDG_DATA_HOME"); data.starts_with('/'))
        return data + "/zimo";
    const std::string home = environmentVariable("HOME");
    return home.empty() ? "" : home + "/.local/share/zimo";
}

std::string findAssetFolder(std::string& error) {
    std::error_code ignored;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    std::vector<fs::path> candidates{programFolder.parent_path() / "share/zimo", ZIMO_INSTALLED_ASSET_DIR};
    // A chosen folder replaces both candidates, so a wrong one is reported and not papered over by
    // an installed copy.
    if (const std::string chosen = environmentVariable("ZIMO_ASSETS"); !chosen.empty())
        candidates = {fs::absolute(chosen, ignored)};

    for (const fs::path& folder : candidates)
        if (fs::exists(folder / "config.json", ignored))
            return folder;
    error = "The game's assets are not in " + candidates.front().string() + ".";
    return {};
}

Descriptor::~Descriptor() {
    if (number >= 0)
        close(number);
}

} // namespace host
