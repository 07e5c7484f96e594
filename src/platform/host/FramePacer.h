#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>

namespace host {

/// Says when each frame is due, and how much game time it covers.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// After a stall the game goes on from where it was, and does not leap ahead.
    static constexpr double longestFrameSeconds = 0.25;

    explicit FramePacer(Clock::time_point now) : lastStart(now), beat(now), wake(now) {}

    /// The seconds since the last frame began. A wait that was asked for counts in full, and so does
    /// oversleeping it, or each idle step would come later than the last; a stall beyond it counts for
    /// no more than the longest frame.
    double beginFrame(Clock::time_point now) {
        const std::chrono::duration<double> passed = now - lastStart, planned = wake - lastStart;
        const bool waited = wake != beat;
        // After a wait the beat starts afresh.
        if (waited)
            beat = now;
        lastStart = now;
        const double most =
            waited ? planned.count() + longestFrameSeconds : std::max(planned.count(), longestFrameSeconds);
        return std::min(passed.count(), most);
    }

    /// When to begin the next frame: on the beat of the interval while the game is busy, and else when
    /// its next step is due, `idleSeconds` after this frame began. Oversleeping does not add up, and lost
    /// frames are not made up for.
    Clock::time_point endFrame(Clock::time_point now, double intervalSeconds, double idleSeconds = 0) {
        beat = std::max(beat + toDuration(intervalSeconds), now);
        wake = idleSeconds <= intervalSeconds ? beat : std::max(lastStart + toDuration(idleSeconds), now);
        return wake;
    }

    /// The earliest that the next frame may begin, which the last `endFrame` set.
    Clock::time_point getBeat() const { return beat; }

private:
    /// Rounded up, so that a step is never woken for before it is due.
    static Clock::duration toDuration(double seconds) {
        if (!std::isfinite(seconds))
            return Clock::duration::max() / 2;
        return std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(seconds));
    }

    Clock::time_point lastStart;
    Clock::time_point beat;
    Clock::time_point wake;
};

} // namespace host
