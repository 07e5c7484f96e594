/*
 * Supplies what the screens share: input listeners, closing, waiting for an answer and saving
 * pictures of nodes. The listeners forward to virtual methods, so a subclass only overrides those.
 * The progress loader is itself such a layer, added to the running scene and found again by its
 * tag, and it times its wait with the same `startWaiting` that screens use. Saving renders the
 * node into a texture first and hands that to the file writer.
 */
#include "ui/CustomLayerColor.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ProgressTimer.h"
#include "ui/Makers.h"
#include "ui/Toast.h"
#include "ui/UtilityLayer.h"

#include <cmath>

namespace zimo {
namespace {

// One key per layer, so a new wait takes the place of the last and `stopWaiting` can find it.
constexpr auto waitKey = "wait";
constexpr int progressLoaderZ = 20;
constexpr float ringSweepSeconds = 1.2f;

/// A ring that empties and fills while it turns. Returns the x of its right edge.
float addLoaderRing(Node* panel) {
    auto* ring = make<ProgressTimer>("default_pic_border.png", ProgressTimer::Type::Radial);
    if (!ring)
        return 0;
    place(panel, ring, {.at = at(panel, 0.19f, 0.5f), .scale = 0.6f});
    ring->setColor(colors::black);
    ring->setOpacity(180);

    // The ring owns the actions that use this raw pointer, so they do not outlive it.
    const Action reverse = act::call([ring] { ring->setReverseDirection(!ring->isReverseDirection()); });
    // The direction flips at both ends, when the ring is empty and when it is full, and two flips
    // restore it for the next round.
    ring->runAction(act::forever(act::sequence({act::progress(ringSweepSeconds, 100, 0), reverse,
                                                act::progress(ringSweepSeconds, 0, 100), reverse})));
    // One turn takes 2.4 s, the same as emptying and filling, so the two motions stay in step.
    ring->runAction(act::forever(act::rotateBy(2 * ringSweepSeconds, -360)));
    return ring->getBoundingBox().right();
}

void addLoaderPanel(Node* loader, const std::string& message) {
    auto* panel =
        addNineSlice(loader, "toast.png", {.size = {0.7f * winSize().width, 180}, .at = centreOf(loader)});
    // The text starts 20 to the right of the ring, or at 20 when the ring could not be made. On a
    // panel 700 wide its box is 434 by 108.
    const float ringRight = addLoaderRing(panel);
    addLabel(panel, message,
             {.color = colors::black,
              .at = {ringRight + 20, centreOf(panel).y},
              .anchor = anchor::left,
              .box = panel->getContentSize().scaled(0.62f, 0.6f),
              .align = HAlign::Left});
}

// Cuts the size to whole numbers, 100.7 to 100. The result can be null, which the callers test.
RenderTexture* pictureOf(Node* node, Size size) {
    return make<RenderTexture>(Size{std::trunc(size.width), std::trunc(size.height)}, std::vector{node});
}

} // namespace

// The listeners call the virtual handlers only when an event arrives, so a subclass's overrides
// are reached although they are set up here.
CustomLayerColor::CustomLayerColor() {
    setTouchEnable(true);
    setKeyBackEnable(true);
}

bool CustomLayerColor::initWithColor(Color color) {
    setFill(color);
    return true;
}

bool CustomLayerColor::initWithColor(Color color, float width, float height) {
    setContentSize({width, height});
    return initWithColor(color);
}

void CustomLayerColor::destroyInstance() {
    // Screens close themselves from their own callbacks, which go on to use them.
    retain();
    // Gives back the reference taken above, but only later, so removal from the parent cannot free
    // the layer at once.
    autorelease();
    removeFromParent();
}

// Enabling twice keeps the present listener and its swallow setting. Disabling drops both, so the
// setting must be made again afterwards.
void CustomLayerColor::setTouchEnable(bool enabled) {
    if (!enabled)
        removeTouchListener();
    else if (!getTouchListener())
        setTouchListener({.onBegan = [this](const Touch& touch) { return onTouchBegan(touch); },
                          .onMoved = [this](const Touch& touch) { onTouchMoved(touch); },
                          .onEnded = [this](const Touch& touch) { onTouchEnded(touch); }});
}

// Has no effect while touch is disabled, as there is no listener to hold the setting.
void CustomLayerColor::setSwallowTouchEnabled(bool swallows) {
    if (const auto& listener = getTouchListener())
        listener->swallows = swallows;
}

void CustomLayerColor::setKeyBackEnable(bool enabled) {
    if (enabled)
        setKeyListener([this](KeyCode key, Event& event) { onKeyReleased(key, event); });
    else
        setKeyListener({});
}

void CustomLayerColor::showProgressLoader(const std::string& message, bool cancelable,
                                          std::function<void()> onNoAnswer) {
    // Keeps the tag unique in the scene, which the lookup in `removeProgressLoader` relies on.
    removeProgressLoader();
    Scene* scene = director().getRunningScene();
    // Without a scene there is no loader and no wait, so `onNoAnswer` is not called either.
    if (!scene)
        return;

    auto* loader = scene->addChild(make<UtilityLayer>(), progressLoaderZ);
    loader->setTag(progressLoaderTag);
    loader->runAction(act::fadeTo(0.2f, 150));
    addLoaderPanel(loader, message);

    // A cancelable loader starts no wait and drops `onNoAnswer`.
    if (cancelable) {
        loader->onDismiss = [loader] { loader->destroyInstance(); };
        return;
    }
    loader->startWaiting([loader, onNoAnswer = std::move(onNoAnswer)] {
        // The loader leaves the scene before the callback runs, so the callback may show a new
        // one.
        loader->destroyInstance();
        if (onNoAnswer)
            onNoAnswer();
    });
}

// Looks only in the running scene; a loader left in another scene is not found.
void CustomLayerColor::removeProgressLoader() {
    if (Scene* scene = director().getRunningScene())
        if (auto* loader = scene->getChildByTag<UtilityLayer>(progressLoaderTag))
            loader->destroyInstance();
}

void CustomLayerColor::startWaiting(std::function<void()> onNoAnswer) {
    scheduleOnce(waitKey, maxWaitSeconds, [onNoAnswer = std::move(onNoAnswer)] {
        Toast::showToast(tr("no_answer"));
        if (onNoAnswer)
            onNoAnswer();
    });
}

void CustomLayerColor::stopWaiting() {
    unschedule(waitKey);
}

// If the picture cannot be made, nothing is saved and `onSaved` is not called.
void CustomLayerColor::saveNode(Node* node, const std::string& file, const SaveCallback& onSaved) {
    if (auto* picture = pictureOf(node, node->getBoundingBox().size))
        picture->saveToFile(file, onSaved);
}

void CustomLayerColor::saveScreenShot(Node* node, const std::string& file, const SaveCallback& onSaved) {
    savePortionOfScreen(node, file, visibleRect(), onSaved);
}

void CustomLayerColor::savePortionOfScreen(Node* node, const std::string& file, Rect area,
                                           const SaveCallback& onSaved) {
    // The node is drawn whole and the finished picture is shifted instead, so the node itself
    // never moves.
    const auto* whole = pictureOf(node, node->getBoundingBox().size);
    if (!whole)
        return;
    auto* shifted = make<Sprite>(whole->getSpriteFrame());
    shifted->setAnchorPoint(anchor::bottomLeft);
    // An area at (100, 50) of 300 by 200 puts the picture at (-100, -50). The area's corner then
    // lies at the origin, and a second texture of 300 by 200 cuts off the rest.
    shifted->setPosition(-area.origin);
    const Vec2 origin = visibleRect().origin;
    const Size size = shifted->getBoundingBox().size;
    log("%f,%f,%f,%f,%f,%f", origin.x, origin.y, area.left(), area.bottom(), area.size.width,
        area.size.height);
    log("finalSprite %f,%f", size.width, size.height);
    if (auto* portion = pictureOf(shifted, area.size))
        portion->saveToFile(file, onSaved);
}

} // namespace zimo
