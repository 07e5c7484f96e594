#include "host/MainLoop.h"

#include "engine/audio/Audio.h"
#include "engine/core/Scheduler.h"
#include "engine/io/StoredSettings.h"
#include "engine/scene/Director.h"
#include "engine/system/Application.h"
#include "firebase/App.h"
#include "game/scene/GameScreen.h"
#include "game/setup/TokenSelectionScreen.h"
#include "host/DataFolder.h"
#include "host/WindowInput.h"
#include "screens/HomeScreen.h"

#include <atomic>
#include <thread>

#include <SDL.h>

namespace host {
namespace {

using engine::director;

/// How often a minimised or idle game looks for a link or a signal. The window's events wake it at once.
constexpr int backgroundIntervalMs = 500;

/// The event that a task posted from another thread sends, to wake a loop that waits for events.
std::atomic<Uint32> taskEvent = 0;

void wakeForTask() {
    SDL_Event event{};
    event.type = taskEvent;
    SDL_PushEvent(&event);
}

/// Whether the window may have lost what it showed, or shows it at another size.
bool losesPixels(Uint8 windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
    default: return false;
    }
}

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

class SystemTime final : public LoopTime {
public:
    Clock::time_point now() override { return Clock::now(); }
    void sleepUntil(Clock::time_point then) override { std::this_thread::sleep_until(then); }
    bool waitForEvent(int timeoutMs) override { return SDL_WaitEventTimeout(nullptr, timeoutMs) != 0; }
};

} // namespace

LoopTime& LoopTime::system() {
    static SystemTime time;
    return time;
}

MainLoop::MainLoop(engine::Application& launchedApp, LoopWindow& gameWindow, DataFolder& claimedFolder,
                   std::optional<std::string> inviteLink, LoopTime& loopTime)
    : app(launchedApp), window(gameWindow), folder(claimedFolder), link(std::move(inviteLink)),
      time(loopTime) {
    if (const Uint32 type = SDL_RegisterEvents(1); type != static_cast<Uint32>(-1)) {
        taskEvent = type;
        engine::setTaskAlarm(wakeForTask);
    }
}

MainLoop::~MainLoop() {
    engine::setTaskAlarm(nullptr);
}

void MainLoop::runFrame() {
    director().update(pacer.beginFrame(time.now()));
    present();
}

// The update comes before the input: after a long wait it covers the time up to the input, and what
// the input starts gets its first time in the next frame, as the beat then resumes.
bool MainLoop::runTurn() {
    waitForNextFrame();
    director().update(pacer.beginFrame(time.now()));
    handleEvents();
    if (director().hasEnded())
        return false;
    if (window.isMinimised()) {
        waitInBackground();
        return true;
    }
    offerLink();
    present();
    nextFrame = pacer.endFrame(time.now(), director().getFrameInterval(), director().secondsToNextUpdate());
    return true;
}

void MainLoop::present() {
    if (director().drawIfChanged())
        window.present(director().getRedrawnAreas());
}

void MainLoop::waitForNextFrame() {
    // Input waits for the beat, as it always did, so that a moving mouse brings no extra frames.
    time.sleepUntil(std::min(nextFrame, pacer.getBeat()));
    for (auto now = time.now(); now < nextFrame && !director().hasEnded(); now = time.now()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextFrame - now).count();
        if (time.waitForEvent(static_cast<int>(std::min<long long>(wait, backgroundIntervalMs))))
            return;
        if (takeLink())
            return;
    }
}

void MainLoop::handleEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT)
            director().end();
        else if (event.type == SDL_WINDOWEVENT && losesPixels(event.window.event)) {
            director().forgetDrawnFrame();
            window.refresh();
        } else if (director().isAnimating())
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
        time.waitForEvent(backgroundIntervalMs);
        handleEvents();
    }
    pacer = FramePacer(nextFrame = time.now());
    director().forgetDrawnFrame();
    engine::audio::setSuspended(false);
    app.onEnterForeground();
}

bool MainLoop::takeLink() {
    auto handedOver = folder.takeLink();
    if (handedOver) {
        link = std::move(handedOver);
        window.raise();
    }
    return handedOver.has_value();
}

void MainLoop::offerLink() {
    if (link && isMenuShown())
        firebase::App::GetInstance()->OpenLink(*std::exchange(link, std::nullopt));
}

} // namespace host
