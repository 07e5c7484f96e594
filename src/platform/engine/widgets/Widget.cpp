/*
 * Turns touches on a node into a press state, taps and listener events, while letting the widgets
 * around it take a touch over. A touch enters through the callbacks set in `setTouchEnabled`,
 * passes the hit test and is relayed to this widget and its ancestors before the widget acts on
 * it. `touched` lasts as long as the finger is down, so that the ancestors hear the end;
 * `ownsTouch` ends as soon as an ancestor takes the touch.
 */
#include "engine/widgets/Widget.h"

namespace engine {
namespace {

Widget* enclosingWidget(const Node& node) {
    for (Node* above = node.getParent(); above; above = above->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(above))
            return widget;
    }
    return nullptr;
}

} // namespace

Widget::Widget() {
    setAnchorPoint(anchor::centre);
}

void Widget::setTouchEnabled(bool value) {
    if (!value) {
        removeTouchListener();
        setPressed(false);
        return;
    }
    setTouchListener({
        .onBegan = [this](const Touch& touch) { return beginTouch(touch); },
        .onMoved = [this](const Touch& touch) { continueTouch(TouchEventType::Moved, touch); },
        .onEnded = [this](const Touch& touch) { continueTouch(TouchEventType::Ended, touch); },
        .onCancelled = [this](const Touch& touch) { continueTouch(TouchEventType::Cancelled, touch); },
        .onWheel = [this](Vec2 location, float notches) { return isHitAt(location) && onWheel(notches); },
    });
}

void Widget::onExit() {
    Node::onExit();
    // A scroll view around this widget would otherwise wait for the end of the touch for ever.
    if (std::exchange(touched, false))
        relayTouch(TouchEventType::Cancelled, {});
    setPressed(false);
}

bool Widget::isHitAt(Vec2 location) const {
    if (!enabled || !containsWorldPoint(location))
        return false;
    // Each enclosing widget must be enabled, but only a clipping one must also contain the point.
    // A child that sticks out of a plain parent can therefore still be hit there.
    for (const Widget* above = enclosingWidget(*this); above; above = enclosingWidget(*above)) {
        if (!above->enabled || (above->clipsChildren() && !above->containsWorldPoint(location)))
            return false;
    }
    return true;
}

bool Widget::beginTouch(const Touch& touch) {
    if (!isHitAt(touch.location))
        return false;
    touched = true;
    ownsTouch = !relayTouch(TouchEventType::Began, touch);
    if (ownsTouch) {
        setPressed(true);
        report(TouchEventType::Began);
    }
    return true;
}

void Widget::continueTouch(TouchEventType type, const Touch& touch) {
    // Read from the type as it came in, before it can become `Cancelled` below. A drag that an
    // ancestor has taken is still down, and `onExit` must still relay its end.
    touched = type == TouchEventType::Moved;
    const bool inside = isShown() && isHitAt(touch.location);
    if (type == TouchEventType::Ended && !inside)
        type = TouchEventType::Cancelled;
    if (relayTouch(type, touch))
        type = TouchEventType::Cancelled;
    if (!ownsTouch)
        return;

    // A move that an ancestor took is `Cancelled` by now, so ownership ends here. Later moves are
    // still relayed but stop at the check above, and the listener hears one `Cancelled`.
    ownsTouch = type == TouchEventType::Moved;
    setPressed(ownsTouch && inside);
    if (type == TouchEventType::Ended)
        onTapped(touch);
    report(type);
}

bool Widget::relayTouch(TouchEventType type, const Touch& touch) {
    followTouch(type, touch, *this);
    bool taken = false;
    // The loop goes on after an ancestor has taken the touch, so the outer ones hear of it too.
    for (Widget* above = enclosingWidget(*this); above; above = enclosingWidget(*above))
        taken |= above->isTouchEnabled() && above->followTouch(type, touch, *this);
    return taken;
}

void Widget::setPressed(bool value) {
    if (std::exchange(pressed, value) == value)
        return;
    if (pressed)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

void Widget::report(TouchEventType type) {
    // A copy, since the listener may replace itself.
    if (const TouchEventListener listener = touchEventListener)
        listener(this, type);
}

} // namespace engine
