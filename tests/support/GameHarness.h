#pragma once

#include "support/Harness.h"

namespace engine {
class Application;
}

namespace test {

class TestServer;

/// One device that runs the real game. Set `host` and any stored preferences, then launch it once.
/// Before each frame the Firebase layer settles: what a frame sends is answered by the next one.
class GameHarness : public Harness {
public:
    explicit GameHarness(const std::string& keptDataFolder = {});
    ~GameHarness() override;

    // Each of these ends on the splash screen's first frame. To test one screen alone, go on with
    // `showScene`.

    /// With no server in reach.
    void launchOffline();
    /// Against `server()`.
    void launchOnline();
    /// Against a server elsewhere: "ws://127.0.0.1:PORT".
    void launch(const std::string& serverUrl);

    /// A real server in this process, on this device's clock; started on first use.
    TestServer& server();

    /// Cuts the device's network, or gives it back.
    void setOutage(bool outage);
    void enterBackground();
    void enterForeground();

protected:
    void settle() override;

private:
    std::unique_ptr<TestServer> ownServer;
    std::unique_ptr<engine::Application> app;
};

struct GameTest : testing::Test, GameHarness {};

} // namespace test
