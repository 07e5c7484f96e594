/*
 * Builds actions out of others: in turn, over and over, side by side or on another node. Starting
 * an action gives a step, which takes the seconds that have passed and answers either that it
 * still runs or how much of that time it left over. Left-over seconds go to the next action within
 * the same call, so chains do not lose time at frame borders. Once the context is stopped, the
 * loops here call no further step and answer that they are still running.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <limits>

namespace engine::act {
namespace {

using Progress = Action::Progress;

/// Runs the actions that `next` gives for the indices 0, 1, 2... until it gives none.
Action inTurn(std::function<const Action*(std::size_t index)> next) {
    return {[next = std::move(next)](Action::Context context) -> Action::Step {
        return [next, context, index = std::size_t{0}, step = Action::Step()](double seconds) mutable {
            while (!context.stopped) {
                // The next action is started when its turn comes, so it starts from the state that
                // the earlier ones left.
                if (!step) {
                    const Action* action = next(index++);
                    if (!action)
                        return Progress::done(seconds);
                    step = action->start(context);
                }
                const Progress progress = step(seconds);
                if (!progress.leftOver)
                    return progress;
                // An action that needs 0.3 more seconds and gets 0.4 leaves 0.1, which its
                // successor gets at once.
                seconds = *progress.leftOver;
                step = nullptr;
            }
            return Progress::running();
        };
    }};
}

} // namespace

Action sequence(std::vector<Action> actions) {
    // Copies of the closure share one list, so the pointers into it hold while a copy lives.
    return inTurn([list = std::make_shared<std::vector<Action>>(std::move(actions))](std::size_t index) {
        return index < list->size() ? &(*list)[index] : nullptr;
    });
}

Action repeat(Action action, int times) {
    return inTurn([action = std::move(action), times](std::size_t index) {
        // Compares by value across signedness: a count of 0 or -1 gives no round, where a plain
        // `<` would turn -1 into a huge number.
        return std::cmp_less(index, times) ? &action : nullptr;
    });
}

Action forever(Action action) {
    return {[action = std::move(action)](Action::Context context) -> Action::Step {
        return [action, context, step = action.start(context)](double seconds) mutable {
            for (bool fresh = false; !context.stopped; fresh = true) {
                const Progress progress = step(seconds);
                if (!progress.leftOver)
                    return progress;
                // Started before the check below, so that a break leaves a new round ready for the
                // next call.
                step = action.start(context);
                // A round that takes no time runs once a frame, or the frame would never end.
                if (*progress.leftOver >= seconds && (fresh || seconds > 0))
                    break;
                // With 0.5 seconds, rounds of 0.2 run twice and the third gets 0.1.
                seconds = *progress.leftOver;
            }
            return Progress::running();
        };
    }};
}

Action spawn(std::vector<Action> actions) {
    return {[actions = std::move(actions)](Action::Context context) -> Action::Step {
        std::vector<Action::Step> steps;
        for (const Action& action : actions)
            steps.push_back(action.start(context));
        return [context, steps](double seconds) mutable {
            // The group ends with its longest action: if two end in this call with 0.7 and 0.2
            // left, 0.2 is left over. An empty group is done at once with all its time.
            double leastLeftOver = seconds;
            auto idle = std::numeric_limits<double>::infinity();
            for (Action::Step& step : steps) {
                const Progress progress = context.stopped ? Progress::running() : step(seconds);
                if (progress.leftOver) {
                    leastLeftOver = std::min(leastLeftOver, *progress.leftOver);
                    // Only marked here and erased after the loop, which is still walking the
                    // vector.
                    step = nullptr;
                } else {
                    idle = std::min(idle, progress.idleSeconds);
                }
            }
            std::erase(steps, nullptr);
            return steps.empty() ? Progress::done(leastLeftOver) : Progress::running(idle);
        };
    }};
}

Action on(Node* target, Action action) {
    // Still an action, so a sequence can go on past a missing target.
    if (!target)
        return delay(0);
    // The action holds a reference to its target; the stop flag remains that of the surrounding
    // context.
    return {[target = RefPtr(target), action = std::move(action)](Action::Context context) {
        return action.start({*target, context.stopped});
    }};
}

} // namespace engine::act
