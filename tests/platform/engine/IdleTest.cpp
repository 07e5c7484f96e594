// What lets a host sleep: when the picture would change, and how long nothing will.

#include "engine/actions/Actions.h"
#include "engine/core/Scheduler.h"
#include "engine/render/GlBackend.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "support/Harness.h"
#include "support/OffscreenView.h"

#include <atomic>
#include <limits>
#include <thread>

namespace engine {
namespace {

using IdleTest = test::EngineTest;
constexpr double never = std::numeric_limits<double>::infinity();

/// A change to the scene, and what it must redraw, in world units.
struct Redraw {
    const char* change;
    std::function<void()> make;
    std::vector<Rect> areas;
};

/// Its colours alone: a part drawn apart from the view leaves the view's own alpha as it was.
std::vector<Color> colours(Image image) {
    for (Color& pixel : image.pixels)
        pixel.a = 255;
    return image.pixels;
}

/// Makes each change in turn, after a frame drawn whole: it must redraw its areas and no more, and the view
/// then shows what the whole frame would.
void expectRedraws(Director& director, const std::vector<Redraw>& redraws) {
    const PixelRect view = director.getView()->getViewport();
    director.forgetDrawnFrame();
    EXPECT_TRUE(director.drawIfChanged());
    for (const auto& [change, make, areas] : redraws) {
        SCOPED_TRACE(change);
        const DrawList before = director.batchFrame();
        make();
        const DrawList after = director.batchFrame();
        EXPECT_EQ(changedAreas(before, after, director.getPixelsPerUnit()), areas);
        EXPECT_EQ(director.drawIfChanged(), !areas.empty());
        EXPECT_TRUE(colours(gl::readView(view)) ==
                    colours(gl::drawToImage(after, view.width, view.height).value()));
    }
}

TEST_F(IdleTest, AFrameIsDrawnWhenAndOnlyWhenTheViewWouldChange) {
    // In view, which shows x from 96 to 672; what lies beyond it is not drawn at all.
    constexpr Vec2 inView{300, 500};
    auto* back = show(make<LayerColor>(colors::red, Size{200, 200}));
    auto* box = show(make<LayerColor>(colors::green, Size{50, 50}));
    auto* label = show(make<Label>("3", Font{"", 30}));
    auto* hidden = show(make<LayerColor>(colors::blue, Size{50, 50}));
    for (Node* node : std::initializer_list<Node*>{back, box, label, hidden})
        node->setPosition(inView);
    hidden->setVisible(false);
    Node* added = nullptr;
    const struct {
        const char* change;
        std::function<void()> make;
        bool drawn;
    } cases[] = {
        {"moved",
         [&] {
             box->setPosition(inView + Vec2{10, 0});
         },
         true},
        {"moved to where it is",
         [&] {
             box->setPosition(inView + Vec2{10, 0});
         },
         false},
        {"moved out of view", [&] { box->setPosition(0, 0); }, true},
        {"moved further out", [&] { box->setPosition(-10, 0); }, false},
        {"moved back", [&] { box->setPosition(inView); }, true},
        {"scaled", [&] { box->setScale(1.5f); }, true},
        {"turned", [&] { box->setRotation(10); }, true},
        {"recoloured", [&] { box->setColor(colors::white); }, true},
        {"faded", [&] { box->setOpacity(128); }, true},
        {"drawn in front", [&] { back->setLocalZOrder(1); }, true},
        {"hidden", [&] { box->setVisible(false); }, true},
        {"a hidden node moved", [&] { hidden->setPosition(300, 300); }, false},
        {"a child added",
         [&] {
             added = back->addChild(make<LayerColor>(colors::blue, Size{5, 5}));
         },
         true},
        {"a child removed", [&] { added->removeFromParent(); }, true},
        {"a new text", [&] { label->setString("2"); }, true},
        {"the same text", [&] { label->setString("2"); }, false},
        {"a node that draws nothing", [&] { show(make<Node>())->setPosition(inView); }, false},
        {"a new scene", [&] { showScene(make<Scene>()); }, true},
    };
    EXPECT_TRUE(director().drawIfChanged());
    for (const auto& [change, make, drawn] : cases) {
        SCOPED_TRACE(change);
        make();
        stepFrame();
        EXPECT_EQ(director().drawIfChanged(), drawn);
        EXPECT_FALSE(director().drawIfChanged());
    }
    director().forgetDrawnFrame();
    EXPECT_TRUE(director().drawIfChanged());
}

TEST_F(IdleTest, ActionsSayHowLongTheyWillChangeNothing) {
    const Action noop = act::call([] {});
    const struct {
        const char* action;
        Action run;
        double idle;
    } cases[] = {
        {"a delay", act::delay(2), 2},
        {"a move", act::moveBy(2, {1, 0}), 0},
        {"a delay, then a move", act::sequence({act::delay(1), act::moveBy(1, {1, 0})}), 1},
        {"the shorter of two delays", act::spawn({act::delay(3), act::delay(1)}), 1},
        {"a delay beside a move", act::spawn({act::delay(3), act::moveBy(1, {1, 0})}), 0},
        {"a repeated delay", act::forever(act::sequence({act::delay(0.5f), noop})), 0.5},
        {"a call each frame", act::forever(noop), 0},
        {"a flip book", act::forever(act::animate({SpriteFrame(), SpriteFrame()}, 0.5f)), 0.5},
    };
    for (const auto& [action, run, idle] : cases) {
        SCOPED_TRACE(action);
        Node* node = show(make<Node>());
        node->runAction(run);
        // Not begun, it is due at once.
        EXPECT_EQ(director().secondsToNextUpdate(), 0);
        director().update(0);
        EXPECT_NEAR(director().secondsToNextUpdate(), idle, 1e-6);
        node->pause();
        EXPECT_EQ(director().secondsToNextUpdate(), never);
        node->removeFromParent();
    }
}

TEST_F(IdleTest, APartRedrawnShowsWhatTheWholeWouldAndNoMore) {
    useGl();
    auto* back = show(make<LayerColor>(colors::blue, Size{400, 600}));
    back->setPosition(150, 200);
    auto* box = back->addChild(make<LayerColor>(colors::green, Size{20, 20}));
    auto* other = back->addChild(make<LayerColor>(colors::red, Size{30, 30}));
    other->setPosition(100, 100);
    expectRedraws(director(),
                  {
                      {"moved", [&] { box->setPosition(10, 0); }, {{{150, 200}, {30, 20}}}},
                      {"recoloured", [&] { box->setColor(colors::white); }, {{{160, 200}, {20, 20}}}},
                      {"two apart",
                       [&] { box->setPosition(0, 0), other->setPosition(100, 110); },
                       {{{150, 200}, {30, 20}}, {{250, 300}, {30, 40}}}},
                      // Where triangles come, go or change places, what lies between is drawn again.
                      {"put behind", [&] { box->setLocalZOrder(-1); }, {{{150, 200}, {400, 600}}}},
                      {"removed", [&] { other->removeFromParent(); }, {{{250, 310}, {30, 30}}}},
                  });
}

TEST_F(IdleTest, AChangeBelowOpaqueLayersIsRedrawnOnlyWhereItShows) {
    useGl();
    auto* back = show(make<LayerColor>(colors::blue, Size{400, 600}));
    back->setPosition(150, 200);
    auto* box = back->addChild(make<LayerColor>(colors::green, Size{20, 20}));
    box->setPosition(120, 120);
    auto* spot = back->addChild(make<LayerColor>(colors::green, Size{20, 20}));
    spot->setPosition(215, 115);
    // A fill over [250, 350] x [300, 400], and a picture whose middle alone is opaque over [350, 414] x
    // [300, 364], which hides [359, 405] x [309, 355] at least.
    auto* lid = back->addChild(make<LayerColor>(colors::white, Size{100, 100}));
    lid->setPosition(100, 100);
    Image framed(64, 64);
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x)
            framed.at(x, y) = colors::red;
    auto* picture = back->addChild(make<Sprite>(SpriteFrame{makeOwned<Texture>(framed, 1)}));
    picture->setAnchorPoint(anchor::bottomLeft);
    picture->setPosition(200, 100);
    expectRedraws(
        director(),
        {
            {"moved below the fill", [&] { box->setPosition(140, 120); }, {}},
            {"moved below the picture's middle", [&] { spot->setPosition(220, 120); }, {}},
            // The fill hides all but a pixel of its edges; what the picture hides lies between.
            {"moved partly out", [&] { box->setPosition(235, 120); }, {{{349, 320}, {56, 20}}}},
            {"moved back", [&] { box->setPosition(140, 120); }, {{{349, 320}, {56, 20}}}},
            {"the fill faded", [&] { lid->setOpacity(254); }, {{{250, 300}, {100, 100}}}},
            {"moved below the faded fill", [&] { box->setPosition(130, 120); }, {{{280, 320}, {30, 20}}}},
        });
}

/// A surface that keeps its pixels, as most windows do, so that a part is redrawn in place; its view lies
/// off the surface's corner, at a scale that puts the world's edges between pixels.
class KeepingView : public test::OffscreenView {
public:
    PixelRect getViewport() const override { return {21, 34, 405, 720}; }
    bool keepsPixels() const override { return true; }
};

TEST_F(IdleTest, APartRedrawnInPlaceBelowOpaqueLayersAndAClipShowsWhatTheWholeWould) {
    useGl();
    director().setView(std::make_unique<KeepingView>());
    auto* back = show(make<LayerColor>(colors::blue, Size{400, 600}));
    back->setPosition(150, 200);
    auto* box = back->addChild(make<LayerColor>(colors::green, Size{20, 20}));
    box->setPosition(120, 120);
    auto* lid = back->addChild(make<LayerColor>(colors::white, Size{100, 100}));
    lid->setPosition(100, 100);
    // A disc over the lid's corner shows a red fill, and a box within it moves.
    Image round(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            round.at(x, y) =
                (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? colors::white : colors::transparent;
    auto* window =
        back->addChild(make<ClippingNode>(make<Sprite>(SpriteFrame{makeOwned<Texture>(round, 1)}), 0.3f));
    window->setPosition(190, 190);
    window->addChild(make<LayerColor>(colors::red, Size{80, 80}))->setPosition(-40, -40);
    auto* inside = window->addChild(make<LayerColor>(colors::yellow, Size{10, 10}));
    // Two faint bars that cross at their ends, whose boxes overlap there.
    auto* across = back->addChild(make<LayerColor>(Color{255, 255, 255, 100}, Size{100, 10}));
    auto* up = back->addChild(make<LayerColor>(Color{255, 255, 255, 100}, Size{10, 100}));
    across->setPosition(20, 400);
    up->setPosition(20, 400);

    const PixelRect view = director().getView()->getViewport();
    director().forgetDrawnFrame();
    EXPECT_TRUE(director().drawIfChanged());
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"moved partly out", [&] { box->setPosition(95, 120); }},
        {"moved below the lid", [&] { box->setPosition(120, 130); }},
        {"moved partly off the back", [&] { box->setPosition(-10, 300); }},
        {"moved back in", [&] { box->setPosition(30, 300); }},
        {"moved within the clip", [&] { inside->setPosition(5, -12); }},
        {"the clip moved over the lid", [&] { window->setPosition(180, 185); }},
        {"the lid faded", [&] { lid->setOpacity(200); }},
        {"both bars recoloured", [&] { across->setColor(colors::red), up->setColor(colors::green); }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        make();
        ASSERT_TRUE(director().drawIfChanged());
        EXPECT_FALSE(director().getRedrawnAreas().empty()) << "Redrawn in place.";
        const Image whole = gl::drawToImage(director().batchFrame(), view.width, view.height).value();
        EXPECT_TRUE(colours(gl::readView(view)) == colours(whole));
    }
}

/// A view too large for GL to hold a picture of, as it is where GL lacks the memory: 31.25 pixels a unit.
class HugeView : public test::OffscreenView {
public:
    PixelRect getViewport() const override { return {0, 0, 18000, 32000}; }
};

TEST_F(IdleTest, APartOfAViewThatGlCannotHoldAPictureOfIsRedrawnWithTheWhole) {
    useGl();
    director().setView(std::make_unique<HugeView>());
    show(make<LayerColor>(colors::red, Size{1000, 1000}));
    auto* box = show(make<LayerColor>(colors::green, Size{10, 10}));
    box->setPosition(director().getVisibleRect().origin);
    director().forgetDrawnFrame();
    EXPECT_TRUE(director().drawIfChanged());
    box->setPosition(box->getPosition() + Vec2{1, 0});
    EXPECT_TRUE(director().drawIfChanged());
    // The surface shows the view's lower left corner.
    const Image shown = gl::readView({0, 0, test::OffscreenView::width, test::OffscreenView::height});
    const auto at = [&](int x, int y) { return shown.at(x, shown.height - 1 - y); };
    EXPECT_EQ(at(10, 100), colors::red);
    EXPECT_EQ(at(100, 100), colors::green);
    EXPECT_EQ(at(400, 100), colors::red);
}

TEST_F(IdleTest, AChangedTriangleIsRedrawnWhereverItCovers) {
    // A fan, as a pie or a ring is drawn: every triangle begins at the centre. When its last triangle
    // changes as another one goes, the lists share that triangle's centre, which it reaches to.
    const auto list = [](std::initializer_list<Vec2> corners) {
        DrawList drawn;
        drawn.visible = {{-200, -200}, {400, 400}};
        for (const Vec2 corner : corners)
            drawn.vertices.push_back({corner, colors::white, {}});
        drawn.batches = {{.vertexCount = static_cast<int>(drawn.vertices.size())}};
        return drawn;
    };
    const Vec2 centre{0, 0}, first{100, 0}, second{100, 10};
    const DrawList before =
        list({centre, first, second, centre, second, {90, 40}, {150, 150}, {160, 150}, {160, 160}});
    const DrawList after = list({centre, first, second, centre, second, {80, 50}});
    const std::vector<Rect> whole{{{0, 0}, {160, 160}}};
    EXPECT_EQ(changedAreas(before, after), whole);
    EXPECT_EQ(changedAreas(after, before), whole);
}

TEST_F(IdleTest, ATaskForTheNextFrameWaitsForItAndKeepsTheHostAwake) {
    int runs = 0;
    Lifetime owner;
    director().runInNextFrame(owner, [&] {
        ++runs;
        director().runInNextFrame(owner, [&] { ++runs; });
    });
    for (const int expected : {1, 2}) {
        EXPECT_EQ(director().secondsToNextUpdate(), 0);
        stepFrame();
        EXPECT_EQ(runs, expected);
    }
    EXPECT_EQ(director().secondsToNextUpdate(), never);

    // One whose owner has gone is dropped.
    std::optional<Lifetime> gone{std::in_place};
    director().runInNextFrame(*gone, [&] { ++runs; });
    gone.reset();
    stepFrame();
    EXPECT_EQ(runs, 2);
}

std::atomic<int> alarms = 0;

TEST_F(IdleTest, ATaskFromAnotherThreadIsDueAtOnceAndSoundsOneAlarm) {
    alarms = 0;
    setTaskAlarm([] { ++alarms; });
    EXPECT_EQ(director().secondsToNextUpdate(), never);
    std::thread([] {
        runOnEngineThread([] {});
        runOnEngineThread([] {});
    }).join();
    EXPECT_EQ(alarms, 1);
    EXPECT_EQ(director().secondsToNextUpdate(), 0);
    stepFrame();
    EXPECT_EQ(director().secondsToNextUpdate(), never);
    setTaskAlarm(nullptr);
}

} // namespace
} // namespace engine
