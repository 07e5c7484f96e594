/*
 * Gives a test a scratch folder that lives as long as its object, and reads and writes whole files
 * in binary.
 */
#include "support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {

TempFolder::TempFolder() : folder(std::filesystem::temp_directory_path() / "zimo-test-XXXXXX") {
    // `mkdtemp` writes the name it chose over the X's in place.
    if (!mkdtemp(folder.data())) {
        std::perror(folder.c_str());
        std::abort();
    }
}

TempFolder::~TempFolder() {
    // With an error code `remove_all` reports a failure here instead of throwing from a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string readFile(const std::string& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

void writeFile(const std::string& path, std::string_view content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

} // namespace test
