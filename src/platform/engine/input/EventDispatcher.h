#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Input.h"

#include <vector>

namespace engine {

class Node;

/// Delivers the host's input to the visible nodes of the running scene, the topmost drawn first.
/// Locations are world coordinates. Engine thread only.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void cancelTouch();
    void wheelTurned(Vec2 location, float notches);
    /// The back key also takes the keyboard focus away, before it is delivered.
    void keyReleased(KeyCode key);

    void textTyped(std::string_view text);
    void editKeyPressed(EditKey key);

    /// Moves the keyboard focus, or with null clears it; the last holder hears `onFocusLost`.
    /// A holder gives the focus up when it leaves the scene.
    void setFocus(TextInput* input);
    TextInput* getFocus() const { return focus; }

private:
    using Handler = std::function<void(const Touch&)> TouchListener::*;
    void deliver(const std::vector<RefPtr<Node>>& nodes, Handler handler);

    Touch touch;
    std::vector<RefPtr<Node>> claimants;
    TextInput* focus = nullptr;
};

} // namespace engine
