#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/render/SpriteFrame.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Bends the share of the time that has passed, 0 to 1. Empty is linear.
using Easing = std::function<float(float)>;

namespace ease {
/// The time to the power of 1 / rate.
Easing out(float rate);
Easing quadraticOut();
Easing elasticOut(float period);
} // namespace ease

/// Durations are seconds; a duration of 0 takes effect at once.
///
///     node->runAction(act::sequence({act::delay(1), act::fadeOut(0.2f), act::removeSelf()}));
namespace act {

Action delay(float duration);
/// The node is kept alive while its callback runs, and an action never outlives its node.
Action call(std::function<void()> callback);
Action removeSelf();

Action moveTo(float duration, Vec2 position, Easing easing = {});
Action moveBy(float duration, Vec2 offset, Easing easing = {});
Action scaleTo(float duration, float scale, Easing easing = {});
Action rotateBy(float duration, float degrees, Easing easing = {});
Action fadeTo(float duration, std::uint8_t opacity);
Action fadeIn(float duration);
Action fadeOut(float duration);
/// For a `ProgressTimer`.
Action progress(float duration, float fromPercent, float toPercent);
/// For a `Sprite`: shows each frame in turn; the last one stays.
Action animate(std::vector<SpriteFrame> frames, float secondsPerFrame);
/// Calls `apply` every frame with the eased share of the time, the last time with exactly 1.
Action tween(float duration, std::function<void(float)> apply, Easing easing = {});

/// One after the other; time left over by one goes to the next.
Action sequence(std::vector<Action> actions);
/// All at once, until the longest is done.
Action spawn(std::vector<Action> actions);
Action repeat(Action action, int times);
Action forever(Action action);
/// Applies the action to `target`, which it keeps alive, in place of the node that runs it.
Action on(Node* target, Action action);

} // namespace act
} // namespace engine
