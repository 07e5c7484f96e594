#pragma once

#include "host/FramePacer.h"
#include "host/LoopSeams.h"

#include <optional>
#include <string>

namespace engine {
class Application;
}

namespace host {

class DataFolder;

/// Feeds a launched game its input and its frames, and sleeps in between: to the next frame while
/// something moves, and else until input, a posted task or the game's next step, whichever comes first.
/// A frame that would show what the window shows is neither drawn nor presented.
class MainLoop {
public:
    MainLoop(engine::Application& launchedApp, LoopWindow& gameWindow, DataFolder& claimedFolder,
             std::optional<std::string> inviteLink, LoopTime& loopTime = LoopTime::system());
    ~MainLoop();

    void runFrame();
    /// Returns when the window is closed or the game ends itself.
    void run() {
        while (runTurn()) {
        }
    }
    /// Waits for the next frame and runs it, or waits in the background. False once the game has ended.
    bool runTurn();

private:
    void handleEvents();
    void present();
    void waitForNextFrame();
    void waitInBackground();
    /// Whether a link came.
    bool takeLink();
    void offerLink();

    engine::Application& app;
    LoopWindow& window;
    DataFolder& folder;
    /// An invitation that waits for the menu.
    std::optional<std::string> link;
    LoopTime& time;
    FramePacer pacer{time.now()};
    FramePacer::Clock::time_point nextFrame = time.now();
};

} // namespace host
