#pragma once

#include <algorithm>
#include <chrono>

namespace host {

/// Says when each frame is due, and how much game time it covers.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// After a stall the game goes on from where it was, and does not leap ahead.
    static constexpr double longestFrameSeconds = 0.25;

    explicit FramePacer(Clock::time_point now) : lastStart(now), due(now) {}

    /// The seconds since the last frame began.
    double beginFrame(Clock::time_point now) {
        const std::chrono::duration<double> passed = now - lastStart;
        lastStart = now;
        return std::min(passed.count(), longestFrameSeconds);
    }

    /// When to begin the next frame. Oversleeping does not add up, and lost frames are not made up for.
    Clock::time_point endFrame(Clock::time_point now, double intervalSeconds) {
        const auto interval =
            std::chrono::round<Clock::duration>(std::chrono::duration<double>(intervalSeconds));
        due = std::max(due + interval, now);
        return due;
    }

private:
    Clock::time_point lastStart;
    Clock::time_point due;
};

} // namespace host
