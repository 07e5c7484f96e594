#pragma once

#include "host/FramePacer.h"

#include <optional>
#include <string>

namespace engine {
class Application;
}

namespace host {

class DataFolder;
class Window;

/// Feeds a launched game its input and its frames, and sleeps in between: to the next frame while
/// something moves, and else until input, a posted task or the game's next step, whichever comes first.
/// A frame that would show what the window shows is neither drawn nor presented.
class MainLoop {
public:
    MainLoop(engine::Application& launchedApp, Window& gameWindow, DataFolder& claimedFolder,
             std::optional<std::string> inviteLink);
    ~MainLoop();

    void runFrame();
    /// Returns when the window is closed or the game ends itself.
    void run();

private:
    void handleEvents();
    void present();
    void waitForNextFrame();
    void waitInBackground();
    /// Whether a link came.
    bool takeLink();
    void offerLink();

    engine::Application& app;
    Window& window;
    DataFolder& folder;
    /// An invitation that waits for the menu.
    std::optional<std::string> link;
    FramePacer pacer{FramePacer::Clock::now()};
    FramePacer::Clock::time_point nextFrame = FramePacer::Clock::now();
};

} // namespace host
