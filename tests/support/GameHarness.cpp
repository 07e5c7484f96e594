/*
 * Runs the game itself on the engine's harness, against a server in this process, one elsewhere or
 * none. A launch configures Firebase before it creates the app, then runs the first frame. From
 * then on each frame brings the harness's own server, if it has one, to the device's time and lets
 * Firebase settle before the scene is updated.
 */
#include "support/GameHarness.h"

#include "app/AppDelegate.h"
#include "engine/core/Clock.h"
#include "firebase/App.h"
#include "support/TestServer.h"

namespace test {
namespace {

constexpr const char* closedPort = "ws://127.0.0.1:1";

} // namespace

GameHarness::GameHarness(const std::string& keptDataFolder) : Harness(keptDataFolder) {}

GameHarness::~GameHarness() {
    // Firebase is configured only by a launch, which also sets `app`. The members outlive this
    // body, so the app and the server still exist during the shutdown.
    if (app)
        firebase::App::GetInstance()->Shutdown();
}

void GameHarness::launchOffline() {
    launch(closedPort);
}

void GameHarness::launchOnline() {
    launch(server().url());
}

void GameHarness::launch(const std::string& serverUrl) {
    firebase::App::Configure({.serverUrl = serverUrl,
                              .dataFolder = dataFolder,
                              .onConnectionChanged = ScriptedHost::reportConnection,
                              .clockMs = engine::currentTimeMs,
                              .steppedClock = true,
                              .patience = std::chrono::minutes(2)});
    app = std::make_unique<zimo::AppDelegate>();
    EXPECT_TRUE(app->onLaunch());
    stepFrame();
}

TestServer& GameHarness::server() {
    if (!ownServer) {
        ownServer = std::make_unique<TestServer>();
        // Starts the server at the device's present time, which may have moved since the harness
        // was made; `settle` keeps the two together afterwards.
        ownServer->setTime(engine::currentTimeMs());
    }
    return *ownServer;
}

void GameHarness::setOutage(bool outage) {
    firebase::App::GetInstance()->SetOutage(outage);
}

void GameHarness::enterBackground() {
    app->onEnterBackground();
}

void GameHarness::enterForeground() {
    app->onEnterForeground();
}

void GameHarness::settle() {
    // Comes before Firebase settles, so that the server answers what this frame sends at the
    // frame's own time.
    if (ownServer)
        ownServer->setTime(engine::currentTimeMs());
    if (app)
        firebase::App::GetInstance()->Settle();
}

} // namespace test
