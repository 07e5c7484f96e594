// The frames that open a screen, on the stepped clock and drawn with GL: a new player's way from the sign-in
// to the menu, the profile editor, a game of four against the computer, its result and back to the menu.

#include "Measure.h"
#include "Table.h"
#include "app/AppHelper.h"
#include "game/scene/GameScreen.h"
#include "screens/HomeScreen.h"
#include "screens/gameover/GameOverScreen.h"
#include "screens/profile/EditProfile.h"
#include "support/GameHarness.h"
#include "support/TapPlayer.h"
#include "ui/CustomImageDownloader.h"
#include "ui/FramedPopUp.h"

#include <GLES2/gl2.h>

namespace bench {
namespace {

using namespace zimo;
using fmt::format;

/// What a player would see as a hitch.
constexpr double longestFrameMs = 33;
/// An opening lasts until the screen has stood for this long, so that what its entrance shows late counts.
constexpr int framesAfterOpening = 60;
constexpr int framesBetweenTaps = 20;
constexpr int longestGameFrames = 4 * 3600 * 60;

class Openings {
public:
    explicit Openings(test::GameHarness& harness) : device(harness) {}

    /// A whole frame as the window has it: the input, the frame's work and the drawing, to the last pixel.
    double frameMs(std::optional<Vec2> tap = {}) {
        return millisecondsOf([&] {
            if (tap) {
                director().getEventDispatcher().touchBegan(*tap);
                director().getEventDispatcher().touchEnded(*tap);
            }
            device.stepFrame();
            director().draw();
            glFinish();
        });
    }

    /// The longest frame from the tap until the screen is open and has stood for a second.
    double worstOpening(std::optional<Vec2> tap, const std::function<bool()>& isOpen, std::string_view what) {
        double worst = frameMs(tap);
        for (int frame = 0; !isOpen(); ++frame) {
            require(frame < 30 * 60, what);
            worst = std::max(worst, frameMs());
        }
        for (int frame = 0; frame < framesAfterOpening; ++frame)
            worst = std::max(worst, frameMs());
        return worst;
    }

    double tapToOpen(std::string_view picture, const std::function<bool()>& isOpen, std::string_view what) {
        require(device.stepUntil([&] { return test::findPicture(picture); }), picture);
        // The screen that stands is drawn first, so that its own first frame does not count.
        for (int frame = 0; frame < framesAfterOpening; ++frame)
            standing.push_back(frameMs());
        return worstOpening(test::Harness::centreOf(test::findPicture(picture)), isOpen, what);
    }

    /// Plays the human seat until the game has ended; the wait before its result is the result's to open.
    void playUntilTheEnd() {
        test::TapPlayer player;
        for (int frame = 0; !test::runningGame()->isScheduled("result"); ++frame) {
            require(frame < longestGameFrames, "the game to end");
            const auto tap = frame % framesBetweenTaps == 0 ? player.nextTap() : std::nullopt;
            if (tap) {
                director().getEventDispatcher().touchBegan(*tap);
                director().getEventDispatcher().touchEnded(*tap);
            }
            device.stepFrame();
            if (frame % 100 == 0)
                director().draw();
        }
    }

    /// Beside the frame of a screen that stands, which shows how busy the machine is.
    void report(std::string_view screen, double worstMs, std::string_view note = "") {
        printRow(format("opening {}, longest frame", screen), format("{:.1f} ms{}", worstMs, note),
                 format("{:.1f} ms, the median frame of a screen that stands", percentile(standing, 50)),
                 format("at most {:.0f} ms", longestFrameMs), worstMs <= longestFrameMs);
    }

private:
    test::GameHarness& device;
    std::vector<double> standing;
};

bool resultShown() {
    return director().getRunningScene()->getChildByTag(GAME_OVER_SCREEN_TAG) != nullptr;
}

} // namespace
} // namespace bench

int main() {
    using namespace bench;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    test::GameHarness device;
    device.useGl();
    device.launchOnline();
    Openings openings(device);

    const auto menuShown = [] { return test::find<HomeScreen>() != nullptr; };
    const double menuFromSignIn = openings.tapToOpen("guest.png", menuShown, "the menu");
    require(device.stepUntil([] { return test::findPicture("dialogclose.png"); }), "the daily reward");
    device.tapPicture("dialogclose.png");

    device.step(1);
    device.tap(test::find<CustomImageDownloader>());
    const double editor = openings.tapToOpen(
        "edit.png", [] { return test::find<EditProfile>() != nullptr; }, "the editor");
    while (test::find<FramedPopUp>()) {
        device.pressBack();
        device.step(1);
    }

    device.tapPicture("computer.png");
    device.step(1);
    device.tapPicture("4p.png");
    const double game = openings.tapToOpen(
        "softgreen.png", [] { return test::runningGame() != nullptr; }, "a game");
    openings.playUntilTheEnd();
    const double result = openings.worstOpening({}, resultShown, "the result");
    const double menuFromResult = openings.tapToOpen("softyellow.png", menuShown, "the menu");

    openings.report(
        "the menu", std::max(menuFromSignIn, menuFromResult),
        format(" (from the sign-in {:.1f}, from a result {:.1f})", menuFromSignIn, menuFromResult));
    openings.report("the profile editor", editor);
    openings.report("a game", game);
    openings.report("a result", result);
    return testing::Test::HasFailure();
}
