// The zimo program on a virtual display, with its own server, against a bare window: start, memory, and
// what it costs while minimised.

#include "Measure.h"
#include "Table.h"
#include "game/seat/Dice.h"
#include "screens/HomeScreen.h"
#include "support/GameWindow.h"

#include <thread>

namespace bench {
namespace {

using namespace std::chrono_literals;
using fmt::format;
using test::GameWindow;
using test::VirtualDisplay;

void waitForPicture(const VirtualDisplay& display, bool shown) {
    for (int tries = 0; display.isCentreLit() != shown; ++tries) {
        require(tries < 60'000, "the window to come and go");
        std::this_thread::sleep_for(1ms);
    }
}

double startMs(const VirtualDisplay& display, const std::vector<std::string>& command) {
    waitForPicture(display, false);
    std::optional<test::Process> program;
    return millisecondsOf([&] {
        program.emplace(command);
        waitForPicture(display, true);
    });
}

void measureStart(const VirtualDisplay& display) {
    std::vector<double> game, bare;
    for (int round = 0; round < 11; ++round) {
        const test::TempFolder newPlayer;
        game.push_back(startMs(display, GameWindow::command(newPlayer.path())));
        bare.push_back(startMs(display, {"env", "SDL_VIDEODRIVER=x11", ZIMO_BARE_WINDOW}));
    }
    const double gameMs = percentile(game, 50), bareMs = percentile(bare, 50);
    printRow("start to first frame, median", format("{:.0f} ms, {:.2f} times", gameMs, gameMs / bareMs),
             format("{:.0f} ms, a bare window", bareMs), "at most 2 times", gameMs <= 2 * bareMs);
}

double bareWindowMegabytes(const VirtualDisplay& display) {
    const test::Process bare({ZIMO_BARE_WINDOW});
    waitForPicture(display, true);
    std::this_thread::sleep_for(1s);
    return residentMegabytes(bare.pid());
}

/// A new player's way past the sign-in and the rewards into a game of four.
void startGame(GameWindow& window, test::GameHarness& twin) {
    require(twin.stepUntil([] { return test::findPicture("guest.png"); }), "the guest button");
    for (const char* button : {"guest.png", "dialogclose.png", "computer.png", "4p.png", "softgreen.png"}) {
        // The whole view, not the button alone: PLAY grows and shrinks, on its own clock in each.
        require(window.showsTheSame() && test::findPicture(button), button);
        window.click(test::findPicture(button));
    }
    require(window.showsTheSame() && test::find<zimo::Dice>(), "a game");
}

void measureMemory(GameWindow& window, double bare) {
    double most = 0;
    for (int second = 0; second < 15; ++second) {
        if (auto* dice = test::find<zimo::Dice>())
            window.click(dice);
        std::this_thread::sleep_for(1s);
        most = std::max(most, residentMegabytes(window.program.pid()));
    }
    printRow("resident memory in a game", format("{:.0f} MB, {:.0f} MB above", most, most - bare),
             format("{:.0f} MB, a bare window", bare), "at most 80 MB above", most - bare <= 80);
}

double processorMs(pid_t process) {
    clockid_t clock{};
    timespec used{};
    require(clock_getcpuclockid(process, &clock) == 0 && clock_gettime(clock, &used) == 0, "the game to run");
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

double percentOfACore(pid_t process) {
    const double before = processorMs(process);
    const double passedMs = millisecondsOf([] { std::this_thread::sleep_for(10s); });
    return 100 * (processorMs(process) - before) / passedMs;
}

void measureMinimised(GameWindow& window) {
    const double shown = percentOfACore(window.program.pid());
    // Without a window manager, unmapping is what minimising comes to.
    VirtualDisplay::xdotool({"windowunmap", "--sync", window.id});
    std::this_thread::sleep_for(1s);
    const double minimised = percentOfACore(window.program.pid());
    printRow("minimised, in a game", format("{:.2f} % of a core", minimised),
             format("{:.0f} % when shown", shown), "under 1 %", minimised < 1);
}

} // namespace
} // namespace bench

int main() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    test::VirtualDisplay display;
    bench::measureStart(display);
    const double bareMegabytes = bench::bareWindowMegabytes(display);

    test::GameHarness twin;
    twin.launchOnline();
    test::GameWindow window(display, twin, test::GameWindow::command(twin.tempFolder / "program"));
    bench::startGame(window, twin);
    bench::measureMemory(window, bareMegabytes);
    bench::measureMinimised(window);
    return testing::Test::HasFailure();
}
