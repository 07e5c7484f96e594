#pragma once

#include "engine/core/Lifetime.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Occlusion.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/system/View.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

/// Runs the scenes, a frame at a time. The host calls `update` and `draw`. Engine thread only.
class Director {
public:
    static Director& getInstance();

    View* getView() const { return view.get(); }
    void setView(std::unique_ptr<View> value);
    double getFrameInterval() const { return frameIntervalSeconds; }
    void setFrameInterval(double seconds) { frameIntervalSeconds = seconds; }

    /// The design area fills the view without borders; what overflows is cropped evenly.
    void setDesignSize(Size size) { designSize = size; }
    Size getWinSize() const { return designSize; }
    /// The part of the design area that the view shows.
    Rect getVisibleRect() const;
    Vec2 getVisibleOrigin() const { return getVisibleRect().origin; }
    float getPixelsPerUnit() const;

    /// Null before the first frame.
    Scene* getRunningScene() const { return runningScene; }
    /// Takes effect at the start of the next frame.
    void replaceScene(Scene* scene) { nextScene = scene; }

    /// A node that is always running and draws above every scene.
    Node* getNotificationNode() const { return notificationNode; }
    void setNotificationNode(Node* node);

    EventDispatcher& getEventDispatcher() { return eventDispatcher; }

    /// While the animation is stopped, scene changes, posted tasks and actions wait.
    void stopAnimation();
    void startAnimation() { animating = true; }
    bool isAnimating() const { return animating; }

    /// Asks the host to quit.
    void end() { ended = true; }
    bool hasEnded() const { return ended; }

    /// Runs the task in the next frame's update, once this frame is drawn: a screen that would open too
    /// much in one frame opens the rest in the next. It does nothing if `owner` has gone by then. Engine
    /// thread only.
    void runInNextFrame(const Lifetime& owner, std::function<void()> task) {
        nextFrameTasks.push_back(whileAlive(owner, std::move(task)));
    }

    /// One frame without drawing: the scene change, the tasks of this frame, posted tasks, actions, and the
    /// autorelease pool.
    void update(double seconds);
    /// For how many seconds `update` would change nothing, unless input or a posted task comes first:
    /// 0 while something moves or waits for the next frame, infinite when nothing waits for time.
    double secondsToNextUpdate() const;
    /// Draws the scene into the view, which the host then presents. Does nothing without GL. Each drawing
    /// also uploads a picture that was read ahead and has arrived.
    void draw();
    /// Draws only when the view would show other than it did, and says whether it drew: only then is
    /// there anything to present.
    bool drawIfChanged();
    /// Where the last `drawIfChanged` that drew changed the surface, in its pixels from its lower left
    /// corner; none when it drew the surface whole, which must then be presented whole.
    const std::vector<PixelRect>& getRedrawnAreas() const { return redrawn; }
    /// Makes the next `drawIfChanged` draw, for a view that has lost its picture.
    void forgetDrawnFrame() { drawn.reset(); }
    /// The part of `draw` that needs no GL: gathers the frame's batches.
    const DrawList& batchFrame();
    /// Lets go of the scenes and the view, for a tidy exit.
    void shutDown();

private:
    Director() = default;
    void enterNextScene();
    void uploadArrived();

    std::unique_ptr<View> view;
    double frameIntervalSeconds = 1.0 / 60;
    Size designSize;
    RefPtr<Scene> runningScene;
    RefPtr<Scene> nextScene;
    RefPtr<Node> notificationNode;
    EventDispatcher eventDispatcher;
    Renderer renderer;
    /// What the view shows, as `drawIfChanged` last drew it there.
    struct DrawnFrame {
        DrawList list;
        PixelRect viewport;
        Occlusion covers;
    };
    std::optional<DrawnFrame> drawn;
    std::vector<PixelRect> redrawn;
    std::vector<std::function<void()>> nextFrameTasks;
    /// Whether pictures that were read ahead wait to be uploaded.
    bool uploadsWait = false;
    bool animating = true;
    bool ended = false;
    /// How many times `update` has run, for the renderer.
    std::uint64_t updates = 0;
};

inline Director& director() {
    return Director::getInstance();
}

} // namespace engine
