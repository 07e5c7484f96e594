#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <string_view>

namespace engine {

/// The finger, in world coordinates.
struct Touch {
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

enum class KeyCode { Other = 0, Back = 6 };

/// A key event on its way from the topmost node down.
class Event {
public:
    void stopPropagation() { stopped = true; }
    bool isStopped() const { return stopped; }

private:
    bool stopped = false;
};

/// How a node takes touches. Any member may be empty.
struct TouchListener {
    /// Asked wherever the touch lands. True claims it: the node then gets its moves and its end.
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    /// The touch was taken away, as when the app goes to the background.
    std::function<void(const Touch&)> onCancelled;
    /// The mouse wheel turned by `notches` (positive: away from the user). True stops it here.
    std::function<bool(Vec2 location, float notches)> onWheel;
    /// A claimed touch goes no further down.
    bool swallows = true;
};

using KeyListener = std::function<void(KeyCode released, Event&)>;

enum class EditKey { Left, Right, Home, End, Backspace, Delete, Enter, Paste };

/// Whatever holds the keyboard focus.
class TextInput {
public:
    virtual void onTextTyped(std::string_view text) = 0;
    virtual void onEditKey(EditKey key) = 0;
    /// A touch that begins anywhere else takes the focus away, before it is delivered.
    virtual bool keepsFocusAt(Vec2 location) const = 0;
    virtual void onFocusLost() = 0;

protected:
    ~TextInput() = default;
};

} // namespace engine
