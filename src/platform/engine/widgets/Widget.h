#pragma once

#include "engine/scene/Node.h"

namespace engine {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

/// A node that takes the touches that begin inside it, anchored at its centre. It takes none while it is
/// hidden or disabled, or where an ancestor clips it away.
class Widget : public Node {
public:
    /// `Ended` is a release inside the widget. `Cancelled` is a release outside, or a scroll view around
    /// the widget taking the drag over.
    using TouchEventListener = std::function<void(Widget* sender, TouchEventType)>;

    Widget();

    /// Replaces the listener.
    void setTouchEventListener(TouchEventListener listener) { touchEventListener = std::move(listener); }
    /// Off at first; buttons, edit boxes and scroll views turn it on.
    void setTouchEnabled(bool value);
    bool isTouchEnabled() const { return getTouchListener() != nullptr; }
    virtual void setEnabled(bool value) { enabled = value; }
    bool isEnabled() const { return enabled; }
    /// Whether the finger is down on it.
    bool isPressed() const { return pressed; }

protected:
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}

private:
    TouchEventListener touchEventListener;
    bool enabled = true;
    bool pressed = false;
};

} // namespace engine
