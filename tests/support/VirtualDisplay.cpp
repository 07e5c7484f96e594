/*
 * Starts Xvfb as a child process, points DISPLAY at it, and lets tests drive windows with xdotool
 * and read the screen. Pixels come straight from the file in which Xvfb keeps its screen, without
 * an X connection. DISPLAY belongs to the whole process, so only one of these can be in use at a
 * time.
 */
#include "support/VirtualDisplay.h"

#include <cstdlib>
#include <fstream>

#include <fmt/core.h>

namespace test {
namespace {

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

// `sh` takes the argument after the script as `$0`, which is how the folder gets in. `exec` puts
// Xvfb in the shell's place, so the child process is the server itself.
VirtualDisplay::VirtualDisplay()
    : server(
          {"sh", "-c",
           fmt::format(
               R"(exec Xvfb -displayfd 1 -screen 0 {}x{}x24 -fbdir "$0" -noreset -nolisten tcp 2>"$0/log")",
               width, height),
           folder.path()}) {
    // It prints the free display number that it has found, once it is ready.
    if (!eventually([this] { return server.output().ends_with('\n') || !server.isRunning(); }) ||
        !server.isRunning()) {
        fmt::print(stderr, "Xvfb does not start: {}\n", readFile(folder / "log"));
        std::abort();
    }
    // An output of "7" and a line break gives ":7", which programs started from here on inherit.
    setenv("DISPLAY", (':' + firstLine(server.output())).c_str(), 1);
}

// The server is declared after the folder and so ends before the folder is removed.
VirtualDisplay::~VirtualDisplay() {
    unsetenv("DISPLAY");
}

std::string VirtualDisplay::xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    Process tool(arguments);
    // A failed run gives an empty string whatever it printed, and so `waitForWindow` gives an
    // empty id.
    return tool.wait() == 0 ? tool.output() : "";
}

std::string VirtualDisplay::waitForWindow() {
    return firstLine(xdotool({"search", "--sync", "--onlyvisible", "--name", "^Zimo$"}));
}

engine::Image VirtualDisplay::pixels() const {
    return readRows(0, height);
}

bool VirtualDisplay::isCentreLit() const {
    return readRows(height / 2, 1).at(width / 2, 0) != engine::colors::black;
}

engine::Image VirtualDisplay::readRows(int first, int count) const {
    // The server keeps its screen in this file: a header, and then four bytes a pixel, blue first.
    constexpr int rowBytes = 4 * width;
    engine::Image image(width, count);
    std::ifstream screen(folder / "Xvfb_screen0", std::ios::binary);
    // Counting from the end spares knowing the header's length. Row 600 of 1200 starts 600 * 3200
    // = 1,920,000 bytes before the end.
    screen.seekg((first - height) * rowBytes, std::ios::end);
    screen.read(reinterpret_cast<char*>(image.pixels.data()), count * rowBytes);
    // The bytes were read in as they are, so red and blue are swapped here.
    for (engine::Color& pixel : image.pixels)
        pixel = {pixel.b, pixel.g, pixel.r};
    return image;
}

} // namespace test
