/*
 * Drives a real window through xdotool and repeats each input on a twin game in this process. The
 * twin's nodes give the places to click, and its pixels are what the window is compared with. The
 * two run on different clocks: the twin moves only when stepped, while the window takes real time,
 * so a comparison polls the display until it matches or time runs out.
 */
#include "support/GameWindow.h"

#include "support/OffscreenView.h"

namespace test {
namespace {

using namespace engine;
using std::to_string;

constexpr double animationSeconds = 1;
// The window opens in the middle of the screen.
constexpr int windowLeft = (VirtualDisplay::width - OffscreenView::width) / 2;
constexpr int windowTop = (VirtualDisplay::height - OffscreenView::height) / 2;

// The tolerance covers the three channels together: differences of 10, 10 and 4 still pass, 10, 10
// and 5 do not.
bool isAlike(Color a, Color b) {
    constexpr int tolerance = 24;
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= tolerance;
}

/// A world point as a column and a row of the view.
std::pair<int, int> toPixel(Vec2 point) {
    // World y grows upwards and rows grow downwards, hence the subtraction. With the visible
    // origin at (96, 0) and a height of 1024, the point (384, 1000) becomes column 288, row 24.
    const Vec2 inView = point - director().getVisibleOrigin();
    return {static_cast<int>(inView.x), OffscreenView::height - static_cast<int>(inView.y)};
}

} // namespace

std::vector<std::string> GameWindow::command(const std::string& dataFolder,
                                             const std::vector<std::string>& arguments) {
    std::vector<std::string> words{
        "env",        "LANGUAGE=en_GB", "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11", ZIMO_PROGRAM,
        "--data-dir", dataFolder};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

// The program has to start before the wait for its window, and `program` is declared before `id`
// for that. `display` is not yet bound at that point, so the wait goes through the parameter.
GameWindow::GameWindow(VirtualDisplay& screen, GameHarness& launchedTwin,
                       const std::vector<std::string>& commandLine)
    : program(commandLine), id(screen.waitForWindow()), display(screen), twin(launchedTwin) {
    EXPECT_NE(id, "") << program.output();
    twin.useGl();
    // Keys and text are sent without a window id, so they reach whatever has the focus.
    display.xdotool({"windowfocus", id});
}

void GameWindow::widen(int width) {
    display.xdotool({"windowsize", id, to_string(width), to_string(OffscreenView::height)});
    // `windowLeft` stays as it was, and the view moves right by one bar within the window: at a
    // width of 776 around a view of 576 that is 100 pixels. Clicks and comparisons add it.
    barWidth = (width - OffscreenView::width) / 2;
}

void GameWindow::click(const Node* twinNode) {
    // Taken before the tap, which steps the twin and may remove the node.
    const Vec2 point = twin.centreOf(twinNode);
    const auto [x, y] = toPixel(point);
    display.xdotool(
        {"mousemove", to_string(windowLeft + barWidth + x), to_string(windowTop + y), "click", "1"});
    twin.tap(point);
}

void GameWindow::type(const std::string& text) {
    display.xdotool({"type", text});
    twin.type(text);
}

void GameWindow::pressEnter() {
    display.xdotool({"key", "Return"});
    twin.press(EditKey::Enter);
}

void GameWindow::pressEscape() {
    display.xdotool({"key", "Escape"});
    twin.pressBack();
}

bool GameWindow::showsTheSame() {
    twin.step(animationSeconds);
    return comesToMatch(director().getVisibleRect(), 0.04);
}

bool GameWindow::showsTheSame(const Node* twinNode) {
    // A null node gives false instead of a crash. The intersection keeps the comparison to pixels
    // that the twin's image has.
    return twinNode &&
           comesToMatch(intersection(twinNode->getWorldBoundingBox(), director().getVisibleRect()), 0);
}

bool GameWindow::comesToMatch(const Rect& area, double shareThatMayDiffer) {
    // Taken once, since the twin stands still during the wait; only the display is read anew at
    // each try.
    const Image expected = twin.pixels();
    const bool matched = eventually([&] {
        const auto [left, top] = toPixel(area.at(0, 1));
        const auto [right, bottom] = toPixel(area.at(1, 0));
        const Image shown = display.pixels();
        int differing = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                differing += !isAlike(expected.at(x, y), shown.at(windowLeft + barWidth + x, windowTop + y));
        // A share of 0.04 of the whole view, 576 x 1024, lets 23,592 pixels differ. With a share
        // of 0 a single one is too many.
        return differing <= shareThatMayDiffer * (right - left) * (bottom - top);
    });
    if (!matched) {
        twin.screenshot("window-expected");
        twin.screenshot("window-shown", display.pixels());
    }
    return matched;
}

} // namespace test
