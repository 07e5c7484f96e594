#pragma once

#include "engine/core/Geometry.h"
#include "engine/system/View.h"
#include "host/FramePacer.h"

#include <vector>

namespace host {

/// The main loop's time and its waits: the system's, or a stepped clock's.
class LoopTime {
public:
    using Clock = FramePacer::Clock;

    /// The steady clock, sleeps and SDL's events.
    static LoopTime& system();

    virtual Clock::time_point now() = 0;
    /// Waits for nothing but the time.
    virtual void sleepUntil(Clock::time_point then) = 0;
    /// Whether input or a posted task came within that time.
    virtual bool waitForEvent(int timeoutMs) = 0;

protected:
    ~LoopTime() = default;
};

/// What the main loop asks of the game's window.
class LoopWindow {
public:
    virtual bool isMinimised() const = 0;
    /// Where a point of the window lies in the view, as fractions from its lower left corner.
    virtual engine::Vec2 toViewFractions(int x, int y) const = 0;
    /// Shows the frame drawn: only the `redrawn` boxes, in the surface's pixels, or with none the whole.
    virtual void present(const std::vector<engine::PixelRect>& redrawn) = 0;
    /// Shows the last frame again, whole, for a window that may have lost its pixels or changed its size.
    virtual void refresh() = 0;
    virtual void raise() = 0;

protected:
    ~LoopWindow() = default;
};

} // namespace host
