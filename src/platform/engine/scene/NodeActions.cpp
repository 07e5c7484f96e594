#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <limits>

namespace engine {

struct RunningAction {
    Node* node;
    Action action;
    int tag;
    /// Empty unless it is a schedule.
    std::string key;
    /// Empty until the first frame in which it runs.
    Action::Step step;
    /// On the actions' clock, when it needs its next advance.
    double dueAt = 0;
    bool stopped = false;

    bool isSchedule() const { return !key.empty(); }
};

namespace {

/// Every action that a node holds, in the order in which they were started.
std::vector<std::weak_ptr<RunningAction>> allActions;
/// The seconds that actions have advanced by, in all.
double actionClock = 0;

bool canAdvance(const RunningAction& run) {
    return !run.stopped && run.node->isRunning() && !run.node->isPaused();
}

} // namespace

void Node::advanceActions(double seconds) {
    actionClock += seconds;
    // An action that starts during this frame gets its first time in the next.
    for (std::size_t index = 0, count = allActions.size(); index < count; ++index) {
        const std::shared_ptr<RunningAction> run = allActions[index].lock();
        if (!run || !canAdvance(*run))
            continue;
        const RefPtr<Node> node = run->node;
        if (!run->step)
            run->step = run->action.start({*node, run->stopped});
        const Action::Progress progress = run->step(seconds);
        if (progress.leftOver)
            std::erase(node->actions, run);
        else
            run->dueAt = actionClock + progress.idleSeconds;
    }
    std::erase_if(allActions, [](const auto& run) { return run.expired(); });
}

double Node::secondsToNextAction() {
    // An action that has not begun is due at once. One whose node was paused or away meanwhile says a time
    // that is too soon, never too late, as its own clock stood still.
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& entry : allActions) {
        if (const std::shared_ptr<RunningAction> run = entry.lock(); run && canAdvance(*run))
            soonest = std::min(soonest, run->step ? std::max(run->dueAt - actionClock, 0.0) : 0.0);
    }
    return soonest;
}

void Node::startAction(Action action, int actionTag, std::string_view key) {
    actions.push_back(
        std::make_shared<RunningAction>(RunningAction{this, std::move(action), actionTag, std::string(key)}));
    allActions.emplace_back(actions.back());
}

void Node::stopActionsIf(const std::function<bool(const RunningAction&)>& matches) {
    // What the stopped actions captured is released only once the list is whole again.
    const auto before = actions;
    std::erase_if(actions, [&](const auto& run) { return run->stopped = matches(*run); });
}

void Node::runAction(Action action, int actionTag) {
    startAction(std::move(action), actionTag, {});
}

bool Node::hasAction(int actionTag) const {
    return std::ranges::any_of(actions,
                               [=](const auto& run) { return !run->isSchedule() && run->tag == actionTag; });
}

void Node::stopActionsByTag(int actionTag) {
    stopActionsIf([=](const RunningAction& run) { return !run.isSchedule() && run.tag == actionTag; });
}

void Node::stopAllActions() {
    stopActionsIf([](const RunningAction& run) { return !run.isSchedule(); });
}

void Node::schedule(std::string_view key, Action action) {
    unschedule(key);
    startAction(std::move(action), noTag, key);
}

void Node::scheduleOnce(std::string_view key, float delaySeconds, std::function<void()> callback) {
    schedule(key, act::sequence({act::delay(delaySeconds), act::call(std::move(callback))}));
}

bool Node::isScheduled(std::string_view key) const {
    return std::ranges::any_of(actions, [=](const auto& run) { return run->key == key; });
}

void Node::unschedule(std::string_view key) {
    stopActionsIf([=](const RunningAction& run) { return run.isSchedule() && run.key == key; });
}

} // namespace engine
