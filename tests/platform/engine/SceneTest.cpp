/*
 * Exercises the scene tree: where nodes land, which of them get input, what survives removal in
 * the middle of a callback and how actions spend time. The last test cuts and repairs UTF-8 text.
 * The tree tests hang nodes under the fixture's scene and drive them with simulated input and time
 * steps. Where order matters, callbacks append to a Trail that they hold by reference, so it has
 * to outlive each step that can still run them.
 */
#include "engine/actions/Actions.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/Utf8.h"
#include "support/Harness.h"

#include <thread>

#include <gmock/gmock.h>

namespace engine {
namespace {

using SceneTest = test::EngineTest;
using testing::ElementsAre;
using Trail = std::vector<std::string>;

/// Adds a node that notes the touches and keys that it gets.
Node* addListener(Node* parent, const std::string& name, int z, bool stops, Trail& trail) {
    // One flag stops both touches and keys, so a test can expect the same trail from a tap and
    // from the back key. onBegan accepts the touch so that its end is noted here.
    Node* node = parent->addChild(make<Node>(), z);
    node->setTouchListener({.onBegan = [](const Touch&) { return true; },
                            .onEnded = [name, &trail](const Touch&) { trail.push_back(name); },
                            .swallows = stops});
    node->setKeyListener([name, stops, &trail](KeyCode, Event& event) {
        trail.push_back(name);
        if (stops)
            event.stopPropagation();
    });
    return node;
}

TEST_F(SceneTest, PlacesNodesByAnchorScaleAndClockwiseRotation) {
    EXPECT_EQ(director().getVisibleRect(), (Rect{{96, 0}, {576, 1024}}));

    auto* layer = show(make<LayerColor>(colors::red, Size{200, 100}));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getBoundingBox(), (Rect{{10, 20}, {200, 100}}));
    // Now the position places the layer's centre instead of its corner. At scale 2 it measures 400
    // x 200, so its corner is at 10 - 200 = -190 and 20 - 100 = -80.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setScale(2);
    EXPECT_EQ(layer->getBoundingBox(), (Rect{{-190, -80}, {400, 200}}));

    Node* child = layer->addChild(make<Node>());
    child->setNormalizedPosition(anchor::top);
    layer->setRotation(90);
    // The middle of the top edge lies 50 units above the centre, 100 when scaled. A clockwise
    // quarter turn points that offset right, giving 10 + 100 = 110 at an unchanged height of 20.
    EXPECT_NEAR(child->convertToWorldSpace({}).x, 110, 0.01);
    EXPECT_NEAR(child->convertToWorldSpace({}).y, 20, 0.01);
    // Turned, the layer reaches 200 units up and down from its centre but 100 to each side: an
    // offset of 190 is inside vertically and outside horizontally.
    EXPECT_TRUE(layer->containsWorldPoint({10, 210}));
    EXPECT_FALSE(layer->containsWorldPoint({200, 20}));
    // A scale of zero cannot be inverted to get a local point, so even the layer's own position
    // has to count as a miss.
    layer->setScale(0);
    EXPECT_FALSE(layer->containsWorldPoint({10, 20}));
}

TEST_F(SceneTest, InputGoesToTheTopmostFirstAndEndsWhereItIsStopped) {
    Trail trail;
    Node* parent = addListener(scene(), "parent", 0, false, trail);
    addListener(parent, "high", 2, false, trail);
    addListener(parent, "early", 1, false, trail);
    addListener(parent, "late", 1, false, trail);
    // Has the highest z and would stop everything, so the trail also shows that an invisible node
    // is passed over.
    addListener(parent, "hidden", 3, true, trail)->setVisible(false);
    addListener(parent, "behind", -1, true, trail);
    addListener(parent, "unreached", -2, true, trail);

    // Children with z of 0 or more lie over their parent and come before it, and the later of two
    // equals comes first. A negative z puts a child after the parent, where "behind" stops the
    // input short of "unreached".
    tap({300, 300});
    EXPECT_THAT(std::exchange(trail, {}), ElementsAre("high", "late", "early", "parent", "behind"));
    pressBack();
    EXPECT_THAT(trail, ElementsAre("high", "late", "early", "parent", "behind"));
}

TEST_F(SceneTest, ACallbackMayRemoveItsOwnListenerAndItsParent) {
    Trail trail;
    Node* parent = addListener(scene(), "parent", 0, true, trail);
    Node* child = parent->addChild(make<Node>());
    // The callback drops the listener it is running from and detaches the parent, then still uses
    // its captured trail. The dispatcher must keep the closure alive until it returns, and must
    // not go on to the detached parent.
    child->setKeyListener([=, &trail](KeyCode, Event&) {
        child->setKeyListener({});
        parent->removeFromParent();
        trail.emplace_back("child");
    });
    pressBack();

    parent = show(make<Node>());
    // Here the running sequence removes the tree that owns it, so its next step must not run
    // although the same update has time for it.
    parent->addChild(make<Node>())
        ->runAction(act::sequence({act::delay(0.1f), act::call([=] { parent->removeFromParent(); }),
                                   act::call([&] { trail.emplace_back("after removal"); })}));
    step(1);
    EXPECT_THAT(trail, ElementsAre("child"));
    EXPECT_TRUE(scene()->getChildren().empty());
}

TEST_F(SceneTest, ASceneIsReplacedAtTheNextFrameAndTheNotificationNodeRunsOn) {
    Trail trail;
    director().setNotificationNode(make<Node>());
    director().getNotificationNode()->scheduleOnce("note", 1, [&] { trail.emplace_back("notification"); });
    Node* old = show(make<Node>());
    old->scheduleOnce("note", 1, [&] { trail.emplace_back("old scene"); });
    // The watch tells whether the node is gone without touching the old pointer, which may dangle
    // after the scene changes.
    const auto oldIsAlive = old->getLifetime().watch();

    auto* next = make<Scene>();
    director().replaceScene(next);
    EXPECT_NE(scene(), next);
    stepFrame();
    EXPECT_EQ(scene(), next);
    EXPECT_TRUE(oldIsAlive.expired());
    step(2);
    EXPECT_THAT(trail, ElementsAre("notification"));
}

TEST_F(SceneTest, ActionsWaitUntilTheNodeRunsAndWhileItIsPaused) {
    // The reference keeps the node through a step in which no parent owns it.
    const RefPtr<Node> node = make<Node>();
    node->runAction(act::moveTo(1, {100, 0}));
    step(1);
    show(node.get());
    step(0.5);
    // The second before the node was shown does not count: half of a one-second move to 100 gives
    // 50. The paused second below is left out likewise.
    EXPECT_NEAR(node->getPosition().x, 50, 0.01);
    node->pause();
    step(1);
    EXPECT_NEAR(node->getPosition().x, 50, 0.01);
    node->resume();
    step(0.5);
    EXPECT_EQ(node->getPosition().x, 100);
}

TEST_F(SceneTest, CompositeActionsCarryLeftoverTime) {
    Node* node = show(make<Node>());
    Node* other = show(make<Node>());
    int rounds = 0, instants = 0;
    node->runAction(act::sequence({act::repeat(act::moveBy(0.1f, {1, 0}), 3),
                                   act::spawn({act::scaleTo(0.1f, 2), act::on(other, act::fadeOut(0.2f))}),
                                   act::rotateBy(1, 100)}));
    node->runAction(act::forever(act::sequence({act::delay(0.3f), act::call([&] { ++rounds; })})));
    node->runAction(act::forever(act::call([&] { ++instants; })));

    // A single update has to run through several actions. The moves take 0.3 s and the spawn 0.2
    // s, as long as its longer part, which leaves 0.5 s of the turn: 50 degrees. The 0.3 s loop
    // completes three rounds, while the loop without duration must yield after one, or the update
    // would not end.
    director().update(1);
    EXPECT_EQ(node->getPosition().x, 3);
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(other->getOpacity(), 0);
    EXPECT_NEAR(node->getRotation(), 50, 0.01);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(instants, 1);
}

TEST_F(SceneTest, TagsAndKeysStopOnlyTheirOwn) {
    Trail trail;
    Node* node = show(make<Node>());
    const auto noteLater = [&](const char* text) {
        return act::sequence({act::delay(1), act::call([&trail, text] { trail.emplace_back(text); })});
    };
    node->runAction(noteLater("stopped"), 1);
    node->runAction(noteLater("stopped too"), 1);
    node->runAction(noteLater("other tag"), 2);
    node->stopActionsByTag(1);
    step(1);
    node->schedule("timer", noteLater("replaced"));
    node->schedule("timer", noteLater("schedule"));
    node->runAction(noteLater("all stopped"));
    // Stops the untagged action but not the keyed timer, whose second schedule call had replaced
    // the first.
    node->stopAllActions();
    step(1);
    EXPECT_THAT(trail, ElementsAre("other tag", "schedule"));
    EXPECT_FALSE(node->isScheduled("timer"));
}

TEST_F(SceneTest, CallbacksNeverReachAnOwnerThatHasGone) {
    Trail trail;
    const auto note = [&](const std::string& text) { trail.push_back(text); };
    Node* stays = show(make<Node>());
    Node* goes = show(make<Node>());
    // The wrapped calls are made on another thread and have finished when join returns, yet they
    // wait for the next frame. One owner leaves in between, so its call is dropped.
    std::thread(onEngineThread(stays->getLifetime(), note), std::string("stays")).join();
    std::thread(onEngineThread(goes->getLifetime(), note), std::string("goes")).join();
    goes->removeFromParent();
    EXPECT_TRUE(trail.empty());
    stepFrame();

    // Declared first so that the earlier listener can capture it, and filled in later so that it
    // comes second. Resetting it during delivery must keep it from hearing that same event.
    Subscription second;
    const Subscription first = listenForEvent("EVENT", [&](const Value& data) {
        note(data.asString());
        second.reset();
    });
    second = listenForEvent("EVENT", [&](const Value&) { note("unsubscribed"); });
    postEvent("EVENT", "event");
    EXPECT_THAT(trail, ElementsAre("stays", "event"));
}

TEST(Utf8Test, NeverSplitsACharacter) {
    EXPECT_EQ(utf8::length("aж日🎲"), 4U);
    EXPECT_EQ(utf8::firstCharacters("aж日🎲", 3), "aж日");
    // The characters take 1, 2, 3 and 4 bytes. A limit of 5 falls inside the third, so the cut
    // moves back to 3 bytes.
    EXPECT_EQ(utf8::firstBytes("aж日🎲", 5), "aж");
    EXPECT_EQ(utf8::firstBytes("aж", 9), "aж");
    // Each bad byte becomes one replacement mark: two for a sequence cut short, two for an
    // overlong zero and three for an encoded surrogate.
    EXPECT_EQ(utf8::sanitized("ж\xE6\x97!\xC0\x80\xED\xA0\x80🎲"), "ж��!�����🎲");
}

} // namespace
} // namespace engine
