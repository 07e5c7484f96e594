#pragma once

#include "engine/render/Image.h"
#include "support/Process.h"

namespace test {

/// An X server without a screen, on which a real program runs. DISPLAY names it while it lives.
class VirtualDisplay {
public:
    /// Tall enough for a window of 576 x 1024.
    static constexpr int width = 800;
    static constexpr int height = 1200;

    /// Aborts if the server does not start.
    VirtualDisplay();
    ~VirtualDisplay();

    /// Runs xdotool with these arguments, and returns what it prints.
    static std::string xdotool(std::vector<std::string> arguments);
    /// The id of the game's window, once that shows; empty if it never does.
    static std::string waitForWindow();
    /// What the whole screen shows.
    engine::Image pixels() const;
    /// Whether the middle of the screen is anything but black. It is cheap enough to time a start with.
    bool isCentreLit() const;

private:
    engine::Image readRows(int first, int count) const;

    TempFolder folder;
    Process server;
};

} // namespace test
