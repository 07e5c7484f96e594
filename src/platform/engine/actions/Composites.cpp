#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine::act {
namespace {

/// Runs the actions that `next` gives for the indices 0, 1, 2... until it gives none.
Action inTurn(std::function<const Action*(std::size_t index)> next) {
    return {[next = std::move(next)](Action::Context context) -> Action::Step {
        return [next, context, index = std::size_t{0},
                step = Action::Step()](double seconds) mutable -> std::optional<double> {
            while (!context.stopped) {
                if (!step) {
                    const Action* action = next(index++);
                    if (!action)
                        return seconds;
                    step = action->start(context);
                }
                const std::optional<double> leftOver = step(seconds);
                if (!leftOver)
                    break;
                seconds = *leftOver;
                step = nullptr;
            }
            return std::nullopt;
        };
    }};
}

} // namespace

Action sequence(std::vector<Action> actions) {
    return inTurn([list = std::make_shared<std::vector<Action>>(std::move(actions))](std::size_t index) {
        return index < list->size() ? &(*list)[index] : nullptr;
    });
}

Action repeat(Action action, int times) {
    return inTurn([action = std::move(action), times](std::size_t index) {
        return std::cmp_less(index, times) ? &action : nullptr;
    });
}

Action forever(Action action) {
    return {[action = std::move(action)](Action::Context context) -> Action::Step {
        return [action, context, step = action.start(context)](double seconds) mutable {
            for (bool fresh = false; !context.stopped; fresh = true) {
                const std::optional<double> leftOver = step(seconds);
                if (!leftOver)
                    break;
                step = action.start(context);
                // A round that takes no time runs once a frame, or the frame would never end.
                if (*leftOver >= seconds && (fresh || seconds > 0))
                    break;
                seconds = *leftOver;
            }
            return std::optional<double>();
        };
    }};
}

Action spawn(std::vector<Action> actions) {
    return {[actions = std::move(actions)](Action::Context context) -> Action::Step {
        std::vector<Action::Step> steps;
        for (const Action& action : actions)
            steps.push_back(action.start(context));
        return [context, steps](double seconds) mutable {
            double leastLeftOver = seconds;
            for (Action::Step& step : steps) {
                if (const auto leftOver = context.stopped ? std::nullopt : step(seconds)) {
                    leastLeftOver = std::min(leastLeftOver, *leftOver);
                    step = nullptr;
                }
            }
            std::erase(steps, nullptr);
            return steps.empty() ? std::optional(leastLeftOver) : std::nullopt;
        };
    }};
}

Action on(Node* target, Action action) {
    if (!target)
        return delay(0);
    return {[target = RefPtr(target), action = std::move(action)](Action::Context context) {
        return action.start({*target, context.stopped});
    }};
}

} // namespace engine::act
