/*
 * Builds actions as plain values that can be run again and on other nodes. Nearly everything here
 * rests on overTime, which counts the seconds, bends the share of time and passes it to a change
 * made afresh for each run. Because the change reads the node when the run starts, an action in a
 * sequence begins from wherever the one before it left the node.
 */
#include "engine/actions/Actions.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Easing ease::out(float rate) {
    // A rate of 1 is linear and a higher one starts faster: with rate 2, a time of 0.25 gives 0.5.
    // The rate must not be 0.
    return [rate](float time) { return std::pow(time, 1 / rate); };
}

Easing ease::quadraticOut() {
    // Fast at first, then slowing to a stop: half the time gives 0.75.
    return [](float time) { return time * (2 - time); };
}

Easing ease::elasticOut(float period) {
    return [period](float time) {
        // Swings past 1 and settles: with a period of 0.3, a time of 0.15 gives about 1.35. At
        // time 1 it can still be about 0.001 off, which does not show because overTime ends on a
        // plain 1.
        return 1 - std::exp2(-10 * time) * std::cos(2 * std::numbers::pi_v<float> * time / period);
    };
}

namespace act {
namespace {

/// Frame times do not add up to a duration exactly; this much short of it counts as done.
constexpr double toleranceSeconds = 1e-5;

using Change = std::function<void(float share)>;

/// `begin` looks at the node when the action starts, and returns what to do as the time passes. An empty
/// change is a wait, which needs no advance before its end.
Action overTime(float duration, Easing easing, std::function<Change(Node&)> begin) {
    return {[=](Action::Context context) -> Action::Step {
        // The elapsed time and the change belong to this one run, so runs of the same action do
        // not disturb each other.
        return [duration, easing, change = begin(context.node), elapsed = 0.0](double seconds) mutable {
            elapsed += seconds;
            if (elapsed + toleranceSeconds < duration) {
                if (!change)
                    return Action::Progress::running(duration - elapsed);
                const auto share = static_cast<float>(elapsed / duration);
                change(easing ? easing(share) : share);
                return Action::Progress::running();
            }
            // The last change gets exactly 1, past the easing, so the node lands on its target
            // whatever the curve or the frame times.
            if (change)
                change(1);
            // With a duration of 0.5 and two advances of 0.3, 0.1 is left over. The tolerance can
            // end a run slightly early, so the difference is kept from going below 0. An action
            // with no duration hands back all the seconds it was given.
            return Action::Progress::done(duration > 0 ? std::max(elapsed - duration, 0.0) : seconds);
        };
    }};
}

// A share above 1, as elasticOut gives, goes beyond `to`; it is not clamped.
Vec2 lerp(Vec2 from, Vec2 to, float share) {
    return {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)};
}

} // namespace

Action tween(float duration, std::function<void(float)> apply, Easing easing) {
    // `apply` is itself the change, so an empty one makes this a plain wait.
    return overTime(duration, std::move(easing), [apply = std::move(apply)](Node&) { return apply; });
}

Action delay(float duration) {
    return overTime(duration, {}, [](Node&) { return Change(); });
}

Action call(std::function<void()> callback) {
    // With a duration of 0 the first advance is also the last, so the callback runs once per run.
    return tween(0, [callback = std::move(callback)](float) { callback(); });
}

Action removeSelf() {
    return overTime(0, {}, [](Node& node) { return [&node](float) { node.removeFromParent(); }; });
}

Action moveTo(float duration, Vec2 position, Easing easing) {
    return overTime(duration, std::move(easing), [position](Node& node) {
        return [&node, from = node.getPosition(), position](float share) {
            node.setPosition(lerp(from, position, share));
        };
    });
}

Action moveBy(float duration, Vec2 offset, Easing easing) {
    return {[=](Action::Context context) {
        // The target is worked out at each start, so repeats add up: from x = 10, an offset of 5
        // ends at 15 and then at 20. After that it is a moveTo, which sets absolute positions and
        // overrides other moves made meanwhile.
        return moveTo(duration, context.node.getPosition() + offset, easing).start(context);
    }};
}

Action scaleTo(float duration, float scale, Easing easing) {
    return overTime(duration, std::move(easing), [scale](Node& node) {
        // Both axes start from their own scale and meet at the same one: from (1, 0.5) to 2,
        // halfway is (1.5, 1.25).
        return [&node, from = Vec2{node.getScaleX(), node.getScaleY()}, scale](float share) {
            const Vec2 now = lerp(from, {scale, scale}, share);
            node.setScale(now.x, now.y);
        };
    });
}

Action rotateBy(float duration, float degrees, Easing easing) {
    return overTime(duration, std::move(easing), [degrees](Node& node) {
        // Whole turns are dropped, so that a node that spins for hours keeps its precision.
        return [&node, from = std::fmod(node.getRotation(), 360.0f), degrees](float share) {
            // Counted from the start angle each time, so rounding does not pile up. A node at 725
            // degrees starts from 5, which looks the same, and a turn of 90 ends at 95.
            node.setRotation(from + degrees * share);
        };
    });
}

Action fadeTo(float duration, std::uint8_t opacity) {
    return overTime(duration, {}, [opacity](Node& node) {
        return [&node, from = node.getOpacity(), opacity](float share) {
            // Rounded, not cut: halfway from 255 to 0 is 127.5, which becomes 128. There is no
            // easing to choose here, so the value stays between the two ends and fits the byte.
            node.setOpacity(static_cast<std::uint8_t>(std::lround(std::lerp(from, opacity, share))));
        };
    });
}

Action fadeIn(float duration) {
    return fadeTo(duration, 255);
}

Action fadeOut(float duration) {
    return fadeTo(duration, 0);
}

Action progress(float duration, float fromPercent, float toPercent) {
    return overTime(duration, {}, [=](Node& node) {
        // Starts from the given percentage, not from the timer's present one. On a node of another
        // type it changes nothing but still takes its time.
        return [=, timer = dynamic_cast<ProgressTimer*>(&node)](float share) {
            if (timer)
                timer->setPercentage(std::lerp(fromPercent, toPercent, share));
        };
    });
}

Action animate(std::vector<SpriteFrame> frames, float secondsPerFrame) {
    // Each picture, then a wait: between its pictures a flip book needs no frame.
    std::vector<Action> steps;
    for (SpriteFrame& frame : frames) {
        steps.push_back(overTime(0, {}, [frame = std::move(frame)](Node& node) {
            return [frame, sprite = dynamic_cast<Sprite*>(&node)](float) {
                if (sprite)
                    sprite->setSpriteFrame(frame);
            };
        }));
        // The last picture gets its wait too, so three frames of 0.1 seconds take 0.3 in all, and
        // a repeat shows each one equally long.
        steps.push_back(delay(secondsPerFrame));
    }
    return sequence(std::move(steps));
}

} // namespace act
} // namespace engine
