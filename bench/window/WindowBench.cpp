// The zimo program on a virtual display, with its own server, against a bare window: start, memory, and
// what it costs on screens that stand still or move a little, and while minimised.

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

struct BareWindow {
    double megabytes;
    /// Drawing sixty frames a second, as the game does while anything moves.
    double percent;
};

BareWindow measureBareWindow(const VirtualDisplay& display) {
    const test::Process bare({ZIMO_BARE_WINDOW});
    waitForPicture(display, true);
    std::this_thread::sleep_for(1s);
    return {residentMegabytes(bare.pid()), percentOfACore(bare.pid())};
}

/// Waits for the window to show what the twin shows, and measures what it costs to go on showing it.
void measureScreen(GameWindow& window, const BareWindow& bare, std::string_view screen, bool moves) {
    require(window.showsTheSame(), screen);
    std::this_thread::sleep_for(1s);
    const double percent = percentOfACore(window.program.pid());
    const std::string baseline = format("{:.1f} %, a bare window", bare.percent);
    if (moves)
        printRow(format("{}, whole process", screen), format("{:.1f} % of a core", percent), baseline,
                 "at most the bare window", percent <= bare.percent);
    else
        printRow(format("{}, whole process", screen), format("{:.2f} % of a core", percent), baseline,
                 "under 2 %", percent < 2);
}

void clickPicture(GameWindow& window, const char* name) {
    // The whole view, not the button alone: PLAY grows and shrinks, on its own clock in each.
    require(window.showsTheSame() && test::findPicture(name), name);
    window.click(test::findPicture(name));
}

/// A new player's way past the sign-in and the rewards into a game of four, measured on each screen.
void playToAGame(GameWindow& window, test::GameHarness& twin, const BareWindow& bare) {
    require(twin.stepUntil([] { return test::findPicture("guest.png"); }), "the guest button");
    measureScreen(window, bare, "the splash, with its sign-in", false);
    clickPicture(window, "guest.png");
    measureScreen(window, bare, "the daily bonus over the menu", true);
    clickPicture(window, "dialogclose.png");
    measureScreen(window, bare, "the menu, whose wheel turns", true);
    clickPicture(window, "setting.png");
    measureScreen(window, bare, "the settings over the menu", true);
    clickPicture(window, "close.png");
    for (const char* button : {"computer.png", "4p.png", "softgreen.png"})
        clickPicture(window, button);
    require(window.showsTheSame() && test::find<zimo::Dice>(), "a game");
    measureScreen(window, bare, "a game waiting for a roll", true);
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
    const bench::BareWindow bare = bench::measureBareWindow(display);

    test::GameHarness twin;
    twin.launchOnline();
    test::GameWindow window(display, twin, test::GameWindow::command(twin.tempFolder / "program"));
    bench::playToAGame(window, twin, bare);
    bench::measureMemory(window, bare.megabytes);
    bench::measureMinimised(window);
    return testing::Test::HasFailure();
}
