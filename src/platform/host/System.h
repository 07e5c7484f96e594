#pragma once

#include <string>
#include <utility>

namespace host {

/// Empty when it is not set.
std::string environmentVariable(const char* name);

/// "zimo" under XDG_DATA_HOME. Empty when there is no home folder either.
std::string defaultDataFolder();

/// $ZIMO_ASSETS if that is set, else share/zimo beside the program's folder, else the installed one.
/// Empty, with a sentence in `error`, when the assets are not there.
std::string findAssetFolder(std::string& error);

/// An open file, closed with this object.
class Descriptor {
public:
    explicit Descriptor(int opened = -1) : number(opened) {}
    Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(number, other.number);
        return *this;
    }
    ~Descriptor();

    explicit operator bool() const { return number >= 0; }
    int get() const { return number; }

private:
    int number;
};

} // namespace host
