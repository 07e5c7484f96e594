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

/// Feeds a launched game its input and its frames, and sleeps in between.
class MainLoop {
public:
    MainLoop(engine::Application& launchedApp, Window& gameWindow, DataFolder& claimedFolder,
             std::optional<std::string> inviteLink);

    void runFrame();
    /// Returns when the window is closed or the game ends itself.
    void run();

private:
    void handleEvents();
    void waitInBackground();
    void takeLink();
    void offerLink();

    engine::Application& app;
    Window& window;
    DataFolder& folder;
    /// An invitation that waits for the menu.
    std::optional<std::string> link;
    FramePacer pacer{FramePacer::Clock::now()};
};

} // namespace host
