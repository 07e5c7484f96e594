// The game in this process, on the stepped clock: what a frame costs, how fast a game runs without being
// drawn, and whether memory grows.

#include "Measure.h"
#include "Table.h"
#include "app/AppHelper.h"
#include "engine/render/GlBackend.h"
#include "game/scene/Confetti.h"
#include "screens/HomeScreen.h"
#include "screens/gameover/GameOverScreen.h"
#include "screens/profile/SelectCountry.h"
#include "support/GameHarness.h"
#include "support/OffscreenView.h"
#include "support/TapPlayer.h"

#include <GLES2/gl2.h>
#include <malloc.h>

namespace bench {
namespace {

using namespace zimo;
using fmt::format;
using Samples = std::vector<double>;

constexpr double frameSeconds = 1.0 / 60;
constexpr int framesBetweenTaps = 20;
// Four hours of game time at 60 frames a second, or 864,000 frames; a game that gets this far
// counts as stuck.
constexpr int longestGameFrames = 4 * 3600 * 60;

void update() {
    director().update(frameSeconds);
}

// Callers pass `batchFrame()` as the argument, which runs before the clock starts, so only the GL
// work is timed. Without `glFinish` the clock could stop while commands are still queued.
double drawMs(const DrawList& list) {
    return millisecondsOf([&] {
        gl::drawToView(list, director().getView()->getViewport());
        glFinish();
    });
}

void openMenu(test::GameHarness& device) {
    AppHelper::getInstance()->dailyRewardShown = AppHelper::getInstance()->spinWheelShown = true;
    device.showScene(HomeScreen::createScene());
    device.step(1);
}

// Steps until each picture turns up and then taps it; one that never does ends the program with
// its name.
void startGameOfFour(test::GameHarness& device, const char* modeButton) {
    for (const char* button : {modeButton, "4p.png", "softgreen.png"}) {
        require(device.stepUntil([&] { return test::findPicture(button); }), button);
        device.tapPicture(button);
    }
}

/// A game of four against the computer, from the menu to the result. Returns the number of its frames.
int playGame(test::GameHarness& device, const std::function<void(int frame)>& runFrame) {
    openMenu(device);
    startGameOfFour(device, "computer.png");
    test::TapPlayer player;
    int frame = 0;
    // Nothing in this loop advances the game: `runFrame` has to call `update`, or the result never
    // comes and the limit ends the program.
    for (; !device.scene()->getChildByTag(GAME_OVER_SCREEN_TAG); ++frame) {
        require(frame < longestGameFrames, "the game to end");
        // The player is asked on frames 0, 20, 40 and so on, three times in a second of game time,
        // and may have no tap to give.
        if (const auto point = frame % framesBetweenTaps == 0 ? player.nextTap() : std::nullopt) {
            director().getEventDispatcher().touchBegan(*point);
            director().getEventDispatcher().touchEnded(*point);
        }
        runFrame(frame);
    }
    return frame;
}

void measureDrawing(test::GameHarness& device) {
    Image picture(test::OffscreenView::width, test::OffscreenView::height);
    for (std::size_t index = 0; index < picture.pixels.size(); ++index)
        picture.pixels[index] = {static_cast<std::uint8_t>(index), 100, 200};
    Renderer quad;
    quad.begin(director().getVisibleRect());
    quad.drawPicture({}, director().getVisibleRect(), {makeOwned<Texture>(std::move(picture), 1.0f)}, {});

    // The two take turns, so that whatever else the machine does slows both.
    Samples game, baseline;
    playGame(device, [&](int frame) {
        update();
        // The game is updated on each frame but drawn only on every hundredth, so 20,000 frames
        // give 200 samples of each kind.
        if (frame % 100 == 0) {
            game.push_back(drawMs(director().batchFrame()));
            baseline.push_back(drawMs(quad.getDrawList()));
        }
    });
    // Medians keep a few slow draws from deciding the result. With the quad at 2 ms, the game may
    // take up to 6 ms.
    const double gameMs = percentile(game, 50), quadMs = percentile(baseline, 50);
    printRow(format("a frame of a four-seat game, median, on {}",
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER))),
             format("{:.2f} ms, {:.1f} times", gameMs, gameMs / quadMs),
             format("{:.2f} ms, one textured quad", quadMs), "at most 3 times", gameMs <= 3 * quadMs);
}

// The update and the batching of the draw list, without handing the list to GL; `drawMs` times the
// other part.
double ownTimeMs() {
    return millisecondsOf([] {
        update();
        director().batchFrame();
    });
}

void reportOwnTime(std::string_view scene, const Samples& frames) {
    // Of 2,000 samples this is the one at index 1,980, so up to 19 slower frames do not spoil the
    // goal. The worst frame is printed but not judged.
    const double p99 = percentile(frames, 99);
    printRow(format("own time per frame, {}, 99th percentile", scene),
             format("{:.3f} ms (worst {:.1f} ms)", p99, percentile(frames, 100)), "", "under 1 ms", p99 < 1);
}

/// Layouts and uploads in a second during which the user does nothing.
int workWhileStill(test::GameHarness& device) {
    const auto count = [] { return Label::getLayoutCount() + Texture::getUploadCount(); };
    // These steps and the draw take up work left from opening the screen, before the first count
    // is read. Otherwise it would be charged to the second of stillness.
    device.step(5);
    drawMs(director().batchFrame());
    const int before = count();
    for (int frame = 0; frame < 60; ++frame) {
        update();
        drawMs(director().batchFrame());
    }
    return count() - before;
}

Samples throwConfettiFrames(test::GameHarness& device) {
    Samples frames;
    for (int frame = 0; frame < 2000; ++frame) {
        // A throw every 200 frames makes ten in all. The throw itself happens outside the timed
        // part; the frames that follow carry its cost.
        if (frame % 200 == 0)
            throwConfetti(device.scene(), director().getVisibleRect().centre());
        frames.push_back(ownTimeMs());
    }
    return frames;
}

Samples scrollCountryListFrames(test::GameHarness& device) {
    const Rect view = director().getVisibleRect();
    device.show(make<SelectCountry>())->createCountryList(view.size.scaled(0.8f, 0.6f), view.at(0.1f, 0.8f));
    Samples frames;
    for (int frame = 0; frame < 2000; ++frame) {
        // The wheel turns on every sixth frame, one way for the first 1,000 frames and the other
        // way for the rest, so the list keeps moving while it is timed.
        if (frame % 6 == 0)
            director().getEventDispatcher().wheelTurned(view.centre(), frame < 1000 ? -1 : 1);
        frames.push_back(ownTimeMs());
    }
    return frames;
}

void measureOwnTime(test::GameHarness& device) {
    Samples game;
    playGame(device, [&](int) { game.push_back(ownTimeMs()); });
    reportOwnTime("a four-seat game", game);

    // The game before this ended on its result, so the menu is opened again for the next game's
    // buttons to be found.
    openMenu(device);
    int stillWork = workWhileStill(device);
    startGameOfFour(device, "local.png");
    stillWork += workWhileStill(device);
    // The confetti goes into whichever scene is showing, so the game must have been started by
    // now. The still second is counted first, while nothing has been thrown.
    reportOwnTime("confetti over the board", throwConfettiFrames(device));

    openMenu(device);
    reportOwnTime("scrolling the country list", scrollCountryListFrames(device));
    stillWork += workWhileStill(device);
    printRow("layouts and uploads while the menu, a game or the country list stands still",
             format("{}", stillWork), "", "none", stillWork == 0);
}

void measureSpeed(test::GameHarness& device) {
    Samples ratios;
    for (int game = 0; game < 5; ++game) {
        int frames = 0;
        const double ms = millisecondsOf([&] { frames = playGame(device, [](int) { update(); }); });
        // A game of 18,000 frames lasts 300 seconds on the stepped clock; played in 200 ms, it ran
        // at 1,500 times real time. The clock also covers the way through the menu, whose frames
        // are not counted, so the ratio errs on the low side.
        ratios.push_back(frames * frameSeconds * 1000 / ms);
    }
    const double ratio = percentile(ratios, 50);
    printRow("a whole four-seat game without drawing, median", format("{:.0f} times real time", ratio), "",
             "at least 1000 times", ratio >= 1000);
}

void measureGrowth(test::GameHarness& device) {
    // Both readings are taken in the same state, at a freshly drawn menu with the harness's
    // records dropped, so that their difference comes from the games alone. The second reading
    // follows 55 games in total.
    const auto allocatedAfter = [&](int games) {
        for (int game = 0; game < games; ++game) {
            playGame(device, [](int frame) {
                update();
                if (frame % 2000 == 0)
                    drawMs(director().batchFrame());
            });
        }
        openMenu(device);
        drawMs(director().batchFrame());
        device.forgetRecords();
        const auto heap = mallinfo2();
        // `uordblks` is what is in use within the heap, and `hblkhd` is what large allocations
        // hold in mappings of their own; growth could hide in either.
        return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
    };
    // The first games fill the caches. After that, a tenth of a megabyte is the allocator's noise.
    const double before = allocatedAfter(5), after = allocatedAfter(50);
    printRow("memory in use after 50 more games", format("{:.2f} MB", after),
             format("{:.2f} MB before", before), "no growth", after - before < 0.1);
}

} // namespace
} // namespace bench

int main() {
    // Mesa reads this when GL starts, so it has to be set before the harness turns GL on.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    test::GameHarness device;
    device.useGl();
    device.launchOffline();
    bench::measureDrawing(device);
    bench::measureOwnTime(device);
    bench::measureSpeed(device);
    bench::measureGrowth(device);
    // A missed goal only prints "no" in its row; the exit code tells of failed test assertions.
    return testing::Test::HasFailure();
}
