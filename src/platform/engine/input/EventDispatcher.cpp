/*
 * Routes touches, wheel turns and keys to scene nodes, and typed text to the focus holder. A touch
 * start, wheel turn or key release gathers the listening nodes afresh and offers itself from the
 * last drawn to the first. Nodes that accept a touch start become claimants, and its moves and its
 * end or cancellation go to them without a new search.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/scene/Director.h"
#include "engine/system/Host.h"

#include <algorithm>

namespace engine {
namespace {

// Gathers nodes in drawing order: children with negative z order, the node itself, then the other
// children. This relies on children being sorted by z order, since the first loop stops at the
// first that is not negative. An invisible node leaves out its whole subtree. The list holds
// references, so nodes stay alive while handlers change the scene.
void collectListeners(Node& node, std::vector<RefPtr<Node>>& found) {
    if (!node.isVisible())
        return;
    const auto& children = node.getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child)
        collectListeners(**child, found);
    if (node.getTouchListener() || node.getKeyListener())
        found.emplace_back(&node);
    for (; child != children.end(); ++child)
        collectListeners(**child, found);
}

/// Offers an event to the listening nodes, topmost first, until `offer` answers true.
void offerTopDown(const std::function<bool(Node&)>& offer) {
    std::vector<RefPtr<Node>> nodes;
    if (Scene* scene = director().getRunningScene())
        collectListeners(*scene, nodes);
    std::ranges::reverse(nodes);
    for (Node* node : nodes) {
        // An earlier listener may have removed this node.
        if (node->isRunning() && offer(*node))
            return;
    }
}

} // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::touchBegan(Vec2 location) {
    // Claimants of a touch that has not ended hear of its cancellation while touch still holds
    // their data.
    cancelTouch();
    if (focus && !focus->keepsFocusAt(location))
        setFocus(nullptr);

    touch = {location, location, location};
    offerTopDown([this](Node& node) {
        const auto listener = node.getTouchListener();
        if (!listener || !listener->onBegan || !listener->onBegan(touch))
            return false;
        // A node whose listener does not swallow still claims the touch, so several nodes may
        // follow the same one.
        claimants.emplace_back(&node);
        return listener->swallows;
    });
}

void EventDispatcher::touchMoved(Vec2 location) {
    touch.previousLocation = std::exchange(touch.location, location);
    // Iterates over a copy, as a handler may cancel the touch and so empty claimants.
    deliver(std::vector(claimants), &TouchListener::onMoved);
}

void EventDispatcher::touchEnded(Vec2 location) {
    touch.previousLocation = std::exchange(touch.location, location);
    // Claimants are emptied before the handlers run, so a cancelTouch from inside one finds nobody
    // and no node hears two endings.
    deliver(std::exchange(claimants, {}), &TouchListener::onEnded);
}

void EventDispatcher::cancelTouch() {
    deliver(std::exchange(claimants, {}), &TouchListener::onCancelled);
}

void EventDispatcher::deliver(const std::vector<RefPtr<Node>>& nodes, Handler handler) {
    for (Node* node : nodes) {
        const auto listener = node->getTouchListener();
        // A claimant that has stopped running or dropped its listener is passed over. The member
        // pointer lets one loop serve moves, ends and cancellations.
        if (listener && node->isRunning() && (*listener).*handler)
            ((*listener).*handler)(touch);
    }
}

void EventDispatcher::wheelTurned(Vec2 location, float notches) {
    offerTopDown([&](Node& node) {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the listener may remove itself.
        const auto listener = node.getTouchListener();
        return listener && listener->onWheel && listener->onWheel(location, notches);
    });
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (key == KeyCode::Back)
        setFocus(nullptr);

    // One event is shared by all listeners, and its stopped flag ends the walk.
    Event event;
    offerTopDown([&](Node& node) {
        if (const KeyListener listener = node.getKeyListener())
            listener(key, event);
        return event.isStopped();
    });
}

void EventDispatcher::textTyped(std::string_view text) {
    if (focus)
        focus->onTextTyped(text);
}

void EventDispatcher::editKeyPressed(EditKey key) {
    if (focus)
        focus->onEditKey(key);
}

void EventDispatcher::setFocus(TextInput* input) {
    if (input == focus)
        return;
    // The new holder is in place before the last one is told, so a setFocus(nullptr) from
    // onFocusLost cannot notify the same holder twice.
    TextInput* last = std::exchange(focus, input);
    getHost().setTextInputActive(input != nullptr);
    if (last)
        last->onFocusLost();
}

} // namespace engine
