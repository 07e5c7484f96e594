#pragma once

#include <string>
#include <string_view>

namespace test {

/// A new, empty folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return folder; }
    std::string operator/(std::string_view name) const { return folder + '/' + std::string(name); }

private:
    std::string folder;
};

/// Empty when the file is missing.
std::string readFile(const std::string& path);
/// Makes the folders on the way.
void writeFile(const std::string& path, std::string_view content);

} // namespace test
