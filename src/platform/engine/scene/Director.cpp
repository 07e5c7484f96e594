/*
 * Drives the engine a frame at a time. `update` changes the scene, then runs tasks and actions,
 * and the drawing methods gather both node trees into the renderer's list and hand it to GL.
 * `drawn` keeps a copy of the last list that `drawIfChanged` saw, so a frame equal to it costs no
 * drawing; resetting it forces a redraw. Scenes leave through `retire`, so their callbacks run
 * while they are still held.
 */
#include "engine/scene/Director.h"

#include "engine/core/Scheduler.h"
#include "engine/io/StoredSettings.h"
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

void retire(Node* root) {
    if (root) {
        root->onExit();
        root->cleanUp();
    }
}

} // namespace

Director& Director::getInstance() {
    static auto* instance = new Director();
    return *instance;
}

void Director::setView(std::unique_ptr<View> value) {
    view = std::move(value);
}

Rect Director::getVisibleRect() const {
    if (!view)
        return {{}, designSize};
    // A design of 960 by 640 in a view twice as wide as high keeps its width and shows 480 of its
    // height, from (0, 80): 80 units are cropped below and 80 above.
    const float aspect = view->getAspectRatio();
    const Size size{std::min(designSize.width, designSize.height * aspect),
                    std::min(designSize.height, designSize.width / aspect)};
    return {designSize.centre() - size.centre(), size};
}

float Director::getPixelsPerUnit() const {
    const Size visible = getVisibleRect().size;
    return view && !visible.isEmpty() ? static_cast<float>(view->getViewport().height) / visible.height : 1;
}

void Director::setNotificationNode(Node* node) {
    // The new node is stored before the old one's `onExit` runs, and the old one is held until
    // `retire` returns.
    retire(std::exchange(notificationNode, node));
    if (node)
        node->onEnter();
}

void Director::stopAnimation() {
    eventDispatcher.cancelTouch();
    animating = false;
}

void Director::update(double seconds) {
    ++updates;
    if (animating) {
        // Those that this update gives wait for the next.
        const std::vector<std::function<void()>> due = std::exchange(nextFrameTasks, {});
        // The tasks in `due` outlast this change, though those whose owner was cleaned up with the
        // old scene do nothing.
        if (nextScene)
            enterNextScene();
        for (const auto& task : due)
            task();
        runPostedTasks();
        Node::advanceActions(seconds);
    }
    // These run while the animation is stopped too, which is why `secondsToNextUpdate` asks about
    // unsaved settings first.
    drainAutoreleasePool();
    StoredSettings::getInstance().flush();
}

double Director::secondsToNextUpdate() const {
    if (StoredSettings::getInstance().hasUnsavedChanges() ||
        (animating && (nextScene || !nextFrameTasks.empty() || uploadsWait || hasPostedTasks())))
        return 0;
    return animating ? Node::secondsToNextAction() : std::numeric_limits<double>::infinity();
}

void Director::enterNextScene() {
    // Cleared before any callback runs, so a scene that `onExit` or `onEnter` asks for is kept for
    // the next update.
    const RefPtr<Scene> scene = std::exchange(nextScene, nullptr);
    eventDispatcher.cancelTouch();
    eventDispatcher.setFocus(nullptr);
    retire(runningScene);
    // The old scene's destructors run before the new scene enters, and its pictures go with the last frame.
    runningScene = scene;
    drawn.reset();
    nextFrameTasks.clear();
    uploadsWait = false;
    drainAutoreleasePool();
    Texture::forgetUnused();
    scene->onEnter();
}

const DrawList& Director::batchFrame() {
    renderer.begin(getVisibleRect(), gl::isAvailable() ? getPixelsPerUnit() : 0, updates);
    for (Node* root : {static_cast<Node*>(runningScene), notificationNode.get()}) {
        if (root)
            root->visit(renderer, {});
    }
    return renderer.getDrawList();
}

void Director::uploadArrived() {
    // A picture read ahead goes to GL with a frame of its own, before the screen that shows it opens.
    uploadsWait = animating && Texture::uploadArrived();
}

void Director::draw() {
    uploadArrived();
    drawn.reset();
    redrawn.clear();
    if (gl::isAvailable())
        gl::drawToView(batchFrame(), view->getViewport());
}

bool Director::drawIfChanged() {
    uploadArrived();
    const PixelRect viewport = view ? view->getViewport() : PixelRect{};
    const DrawList& list = batchFrame();
    const bool sameView = drawn && drawn->viewport == viewport;
    if (sameView && drawn->list == list)
        return false;
    redrawn.clear();
    if (!gl::isAvailable()) {
        drawn = DrawnFrame{list, viewport, Occlusion({}, 1)};
        return true;
    }
    // With a new viewport there is no earlier frame to compare with, so `changed` stays empty and
    // `shows` is true regardless.
    Occlusion covers(list, getPixelsPerUnit());
    const std::vector<Rect> changed =
        sameView ? changedAreas(drawn->list, list, drawn->covers, covers) : std::vector<Rect>();
    // What changed lies wholly below what is drawn over it, so the view shows what it did.
    const bool shows = !sameView || !changed.empty();
    if (shows)
        redrawn = gl::redrawView(list, changed, viewport, view->keepsPixels(), covers);
    // Recorded even when nothing showed, so the next frame is compared with the newest list.
    // `covers` is moved only here, after its last use.
    drawn = DrawnFrame{list, viewport, std::move(covers)};
    return shows;
}

void Director::shutDown() {
    eventDispatcher.cancelTouch();
    eventDispatcher.setFocus(nullptr);
    retire(std::exchange(runningScene, nullptr));
    retire(std::exchange(nextScene, nullptr));
    setNotificationNode(nullptr);
    renderer.begin({});
    drawn.reset();
    nextFrameTasks.clear();
    uploadsWait = false;
    drainAutoreleasePool();
    Texture::forgetUnused();
    StoredSettings::getInstance().flush();
    view.reset();
}

} // namespace engine
