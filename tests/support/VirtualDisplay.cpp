#include "support/VirtualDisplay.h"

#include <cstdlib>

#include <fmt/core.h>

namespace test {
namespace {

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

VirtualDisplay::VirtualDisplay()
    : server({"sh", "-c",
              fmt::format(R"(exec Xvfb -displayfd 1 -screen 0 {}x{}x24 -fbdir "$0" -noreset -nolisten tcp 2>"$0/log")",
                          width, height),
              folder.path()}) {
    // It prints the free display number that it has found, once it is ready.
    if (!eventually([this] { return server.output().ends_with('\n') || !server.isRunning(); }) ||
        !server.isRunning()) {
        fmt::print(stderr, "Xvfb does not start: {}\n", readFile(folder / "log"));
        std::abort();
    }
    setenv("DISPLAY", (':' + firstLine(server.output())).c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    unsetenv("DISPLAY");
}

std::string VirtualDisplay::xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    Process tool(arguments);
    return tool.wait() == 0 ? tool.output() : "";
}

std::string VirtualDisplay::waitForWindow() {
    return firstLine(xdotool({"search", "--sync", "--onlyvisible", "--name", "^Zimo$"}));
}

engine::Image VirtualDisplay::pixels() const {
    // The server keeps its screen in this file: a header, and then four bytes a pixel, blue first.
    const std::string dump = readFile(folder / "Xvfb_screen0");
    engine::Image image(width, height);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(dump.data()) + dump.size() - 4 * image.pixels.size();
    for (engine::Color& pixel : image.pixels) {
        pixel = {bytes[2], bytes[1], bytes[0]};
        bytes += 4;
    }
    return image;
}

} // namespace test
