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

    void onExit() override;

protected:
    /// Hears of each touch on `origin`, which is this widget or one inside it, before `origin` acts on it.
    /// True takes the touch away from a widget inside.
    virtual bool followTouch(TouchEventType, const Touch&, Widget& /*origin*/) { return false; }
    /// A release inside the widget, before the listener hears of it.
    virtual void onTapped(const Touch&) {}
    /// True keeps the wheel's turn from the nodes below.
    virtual bool onWheel(float /*notches*/) { return false; }
    virtual bool clipsChildren() const { return false; }
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}

private:
    bool isHitAt(Vec2 location) const;
    bool beginTouch(const Touch& touch);
    void continueTouch(TouchEventType type, const Touch& touch);
    bool relayTouch(TouchEventType type, const Touch& touch);
    void setPressed(bool value);
    void report(TouchEventType type);

    TouchEventListener touchEventListener;
    bool enabled = true;
    bool pressed = false;
    /// Whether a touch that began here is still down, and whether it is still this widget's own.
    bool touched = false;
    bool ownsTouch = false;
};

} // namespace engine
