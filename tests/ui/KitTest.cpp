/*
 * Tests the shared widgets by touch and key on a screen with one button: the button itself,
 * popups, loaders, toasts and saved pictures. The screen counts the taps and keys that reach it,
 * so a test can tell whether a layer above held them back or let them through. Time is stepped by
 * hand, which lets a test act in the middle of an animation.
 */
#include "support/Harness.h"
#include "ui/GenericPopUp.h"
#include "ui/Makers.h"
#include "ui/Toast.h"
#include "ui/Utility.h"
#include "ui/UtilityLayer.h"

#include <algorithm>

namespace zimo {
namespace {

using test::find;
using test::findText;

constexpr Vec2 corner{110, 10};

/// A screen with a button in the corner, which no popup or loader covers with its panel.
struct UiKitTest : test::EngineTest {
    int taps = 0;
    int keys = 0;
    CustomButton* button = nullptr;

    UiKitTest() {
        auto* screen = show(make<CustomLayerColor>());
        screen->setKeyListener([this](KeyCode, Event&) { ++keys; });
        addSprite(screen, "home_bg.jpg", {.at = visibleRect().centre()});
        button = addButton(screen, "softgreen.png", {.size = {200, 90}, .at = corner, .pressFactor = 1.2f},
                           {.text = "Go"}, [this] { ++taps; });
    }

    GenericPopUp* showPopUp(const std::string& message) {
        auto* popUp = show(make<GenericPopUp>());
        popUp->showGenericPopUp("Title", message, "One", "Two");
        // Gives the popup time to open before a test touches it.
        step(0.5);
        return popUp;
    }
};

TEST_F(UiKitTest, AButtonTapsOnceWhenItHasSprungBack) {
    tap(corner);
    step(0.1);
    EXPECT_GT(button->getScale(), 1.1f);
    // The button is still swollen from the first tap, so this one is ignored and the two together
    // count once.
    tap(corner);
    EXPECT_EQ(taps, 0);
    step(1);
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(button->getScale(), 1);

    // The finger is lifted away from the button, so the press does not count.
    drag(corner, visibleRect().centre());
    step(1);
    EXPECT_EQ(taps, 1);

    longPress(corner, 1);
    // Stopping the actions ends the springing back early; the tap must arrive all the same.
    button->stopAllActions();
    step(0.2);
    EXPECT_EQ(taps, 2);
}

TEST_F(UiKitTest, APopUpIsModalAndClosesInThreeWays) {
    // The corner lies outside the panel, so tapping it dismisses the popup and must not press the
    // button beneath.
    const std::function<void()> ways[] = {[&] { pressBack(); }, [&] { tap(corner); },
                                          [&] { tapPicture("close.png"); }};
    for (const auto& close : ways) {
        showPopUp("Short");
        close();
        step(0.6);
        EXPECT_FALSE(find<GenericPopUp>());
    }

    auto* popUp = showPopUp("A message that is long enough to wrap onto several lines of the panel.");
    popUp->setCancelable(false);
    pressBack();
    tap(corner);
    step(0.6);
    ASSERT_TRUE(find<GenericPopUp>());
    // The counters run through the whole test, so this also covers the taps and keys that closed
    // the three popups before.
    EXPECT_EQ(taps + keys, 0);

    popUp->onSecondButtonClicked = [popUp] { popUp->removeFromParent(); };
    tapText("Two");
    step(0.4);
    EXPECT_FALSE(find<GenericPopUp>());
}

TEST_F(UiKitTest, AClosingPopUpTakesNoChoice) {
    showPopUp("Sure?")->onFirstButtonClicked = [this] { ++taps; };
    tapText("One");
    step(0.15);
    // A choice is not reported at once: going back 0.15 seconds after the tap closes the popup
    // first, and the choice is dropped.
    pressBack();
    step(1);
    EXPECT_EQ(taps, 0);
}

TEST_F(UiKitTest, ALoaderBlocksUntilItIsCancelledOrGivesUp) {
    // A new loader replaces the one on show without calling its callback, which would fail the
    // test.
    CustomLayerColor::showProgressLoader("First", false, [] { ADD_FAILURE() << "It was replaced."; });
    CustomLayerColor::showProgressLoader("Second", true);
    EXPECT_EQ(test::findAll<UtilityLayer>().size(), 1u);
    tap(corner);
    EXPECT_FALSE(find<UtilityLayer>());

    int timeOuts = 0;
    CustomLayerColor::showProgressLoader(tr("connecting"), false, [&] { ++timeOuts; });
    tap(corner);
    pressBack();
    step(0.3);
    // Together with the 0.3 seconds above this makes 14.3, when the loader must still be there;
    // one second later, at 15.3, it must have given up.
    step(14);
    EXPECT_TRUE(find<UtilityLayer>());
    step(1);
    EXPECT_FALSE(find<UtilityLayer>());
    EXPECT_TRUE(findText(tr("no_answer")));
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(taps + keys, 0);
}

TEST_F(UiKitTest, AToastTakesNoInputAndOutlivesTheScene) {
    Toast::showToast(tr("no_answer"));
    CoinToast::showToast("You got 200 coins.", true);
    // The tap passes through both toasts to the button, which reports it only after springing
    // back, hence the second that follows.
    tap(corner);
    step(1);
    EXPECT_EQ(taps, 1);
    // Long texts are wrapped to at most 0.8 of the visible width; the extra unit allows for
    // rounding.
    EXPECT_LE(findText(tr("no_answer"))->getContentSize().width, 0.8f * visibleRect().size.width + 1);

    showScene(make<Scene>());
    EXPECT_TRUE(find<CoinToast>());
    step(2.1);
    EXPECT_FALSE(find<Toast>());
}

TEST_F(UiKitTest, AToastIsDrawnAboveTheDarkestPopUp) {
    CoinToast::showToast("You got 2000 coins.");
    step(1);
    // On the panel, beside the text.
    const Vec2 panel = findText("You got 2000 coins.")->getWorldBoundingBox().centre() - Vec2{200, 0};
    const Color alone = pixelAt(panel);

    auto* popUp = show(make<CustomLayerColor>());
    popUp->initWithColor(colors::black.withAlpha(220));
    // An opaque red square centred on the measured point: if the popup were drawn above the toast,
    // the pixel would turn red.
    popUp->addChild(make<LayerColor>(colors::red, Size{40, 40}))->setPosition(panel - Vec2{20, 20});
    EXPECT_EQ(pixelAt(panel), alone);
}

TEST_F(UiKitTest, SavesANodeTheViewOrAPortionAsAPicture) {
    useGl();
    auto* screen = make<LayerColor>(colors::blue, winSize());
    screen->addChild(make<LayerColor>(colors::red, Size{200, 100}));
    Image saved;
    const auto load = [&](RenderTexture*, const std::string& path) {
        // A file that cannot be read gives an empty image, which then fails the size checks.
        saved = Image::load(path).value_or(Image());
    };
    const auto expectPicture = [&](Size size, Size redCorner) {
        const Size pixels = size * filePixelsPerUnit, red = redCorner * filePixelsPerUnit;
        ASSERT_EQ(saved.width, pixels.width);
        ASSERT_EQ(saved.height, pixels.height);
        const auto isRed = [](Color color) { return color.r > color.b; };
        // The tolerance is about one pixel along the two inner edges of the red area, where
        // colours may blend.
        EXPECT_NEAR(std::ranges::count_if(saved.pixels, isRed), red.width * red.height,
                    red.width + red.height);
        // Rows are stored from the top, so the last row starts one width before the end: in a
        // picture of 4 by 3 that is index 8 of 12.
        EXPECT_TRUE(isRed(saved.pixels[saved.pixels.size() - saved.width])) << "at the lower left";
    };

    CustomLayerColor::saveNode(screen, "node.png", load);
    expectPicture(winSize(), {200, 100});
    CustomLayerColor::saveScreenShot(screen, "view.png", load);
    // The view starts at its left edge and not at 0, so that much of the red is cut off.
    expectPicture(visibleRect().size, {200 - visibleRect().left(), 100});
    CustomLayerColor::savePortionOfScreen(screen, "portion.jpg", {{160, 60}, {120, 80}}, load);
    // The portion starts at (160, 60) and the red ends at (200, 100), which leaves 40 by 40 of it.
    expectPicture({120, 80}, {40, 40});

    // The folder does not exist, so saving fails and the callback must not be called.
    CustomLayerColor::saveNode(screen, "missing/node.png", [](auto&&...) { ADD_FAILURE(); });
}

} // namespace
} // namespace zimo
