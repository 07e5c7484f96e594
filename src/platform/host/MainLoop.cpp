#include "host/MainLoop.h"

#include "engine/audio/Audio.h"
#include "engine/io/StoredSettings.h"
#include "engine/scene/Director.h"
#include "engine/system/Application.h"
#include "firebase/App.h"
#include "game/scene/GameScreen.h"
#include "game/setup/TokenSelectionScreen.h"
#include "host/DataFolder.h"
#include "host/Window.h"
#include "host/WindowInput.h"
#include "screens/HomeScreen.h"

#include <thread>

#include <SDL.h>

namespace host {
namespace {

using engine::director;
using Clock = FramePacer::Clock;

/// How often a minimised game looks for a link or a signal. The window's events wake it at once.
constexpr int backgroundIntervalMs = 500;

template <class Screen>
bool holds(const engine::Node* node) {
    return dynamic_cast<const Screen*>(node) || std::ranges::any_of(node->getChildren(), holds<Screen>);
}

/// Only the menu hears of an invitation, and a game or its set-up may lie over the menu.
bool isMenuShown() {
    const engine::Scene* scene = director().getRunningScene();
    return scene && holds<zimo::HomeScreen>(scene) && !holds<zimo::TokenSelectionScreen>(scene) &&
           !holds<zimo::GameScreen>(scene);
}

} // namespace

MainLoop::MainLoop(engine::Application& launchedApp, Window& gameWindow, DataFolder& claimedFolder,
                   std::optional<std::string> inviteLink)
    : app(launchedApp), window(gameWindow), folder(claimedFolder), link(std::move(inviteLink)) {}

void MainLoop::runFrame() {
    director().update(pacer.beginFrame(Clock::now()));
    director().draw();
    window.present();
}

void MainLoop::run() {
    for (handleEvents(); !director().hasEnded(); handleEvents()) {
        if (window.isMinimised()) {
            waitInBackground();
            continue;
        }
        offerLink();
        runFrame();
        std::this_thread::sleep_until(pacer.endFrame(Clock::now(), director().getFrameInterval()));
    }
}

void MainLoop::handleEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT)
            director().end();
        else if (director().isAnimating())
            deliverInput(event, window);
    }
    takeLink();
}

void MainLoop::waitInBackground() {
    app.onEnterBackground();
    engine::audio::setSuspended(true);
    engine::StoredSettings::getInstance().flushAndWait();
    while (window.isMinimised()) {
        if (director().hasEnded())
            return;
        SDL_WaitEventTimeout(nullptr, backgroundIntervalMs);
        handleEvents();
    }
    pacer = FramePacer(Clock::now());
    engine::audio::setSuspended(false);
    app.onEnterForeground();
}

void MainLoop::takeLink() {
    if (auto handedOver = folder.takeLink()) {
        link = std::move(handedOver);
        window.raise();
    }
}

void MainLoop::offerLink() {
    if (link && isMenuShown())
        firebase::App::GetInstance()->OpenLink(*std::exchange(link, std::nullopt));
}

} // namespace host
