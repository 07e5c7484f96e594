#pragma once

#include "app/EngineNames.h"
#include "engine/scene/Layers.h"

#include <functional>
#include <string>

namespace engine {
class RenderTexture;
}

namespace zimo {

/// Base of every screen, popup and overlay: a colour layer that covers the window, swallows every touch
/// that reaches it and hears the keys. It starts transparent. Engine thread only.
class CustomLayerColor : public LayerColor {
public:
    /// A wait that the player cannot cancel ends after this long.
    static constexpr float maxWaitSeconds = 15;
    static constexpr int progressLoaderTag = 18;

    CustomLayerColor();

    /// Builds the screen; `make` calls it.
    bool init() { return true; }
    bool initWithColor(Color color);
    bool initWithColor(Color color, float width, float height);

    /// Removes the layer from its parent. It stays valid to the end of the frame.
    void destroyInstance();

    void setTouchEnable(bool enabled);
    void setSwallowTouchEnabled(bool swallows);
    void setKeyBackEnable(bool enabled);
    bool isKeyBackEnable() const { return getKeyListener() != nullptr; }

    virtual bool onTouchBegan(const Touch&) { return true; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onKeyReleased(KeyCode, Event&) {}

    /// The app has gone to the background, or come back.
    virtual void onPause() {}
    virtual void onResume() {}
    /// For a subclass's key and touch handlers to call.
    virtual void onBackPressed() {}
    virtual void onNetworkStateChanged(bool /*connected*/) {}

    // Waiting. Both kinds give up after `maxWaitSeconds`: they show the toast "no_answer" and call
    // `onNoAnswer`, if it is set.

    /// Shows the running scene's one loader. A cancelable one goes on a tap or the back key, and has no
    /// time limit. The loader can outlive the caller, so pass `onNoAnswer` through `whileAlive`.
    static void showProgressLoader(const std::string& message, bool cancelable,
                                   std::function<void()> onNoAnswer = {});
    static void removeProgressLoader();
    /// A wait without a loader. It replaces this layer's last one, and ends when the layer is removed.
    void startWaiting(std::function<void()> onNoAnswer);
    void stopWaiting();

    // Pictures of a node, saved in the writable folder: as JPEG under a name that ends in ".jpg", else as
    // PNG.

    using SaveCallback = std::function<void(RenderTexture*, const std::string& path)>;
    static void saveNode(Node* node, const std::string& file, const SaveCallback& onSaved);
    /// The part of it that lies in the visible area.
    static void saveScreenShot(Node* node, const std::string& file, const SaveCallback& onSaved);
    static void savePortionOfScreen(Node* node, const std::string& file, Rect area,
                                    const SaveCallback& onSaved);
};

} // namespace zimo
