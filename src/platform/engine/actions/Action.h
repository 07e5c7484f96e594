#pragma once

#include <functional>
#include <optional>

namespace engine {

class Node;

/// A recipe for changing a node over time. It is a plain value: one action can run on many nodes.
/// Actions.h has the ones to choose from; `Node::runAction` runs them.
struct Action {
    /// What a running action works on.
    struct Context {
        Node& node;
        /// Turns true when the action is stopped, which one of its own callbacks may do.
        const bool& stopped;
    };

    /// What one advance came to.
    struct Progress {
        /// Once the action is done, the seconds that it did not need; empty while it runs.
        std::optional<double> leftOver;
        /// While it runs, for how many seconds more it will change nothing, and so need no advance.
        /// 0 for an action that changes its node every frame.
        double idleSeconds = 0;

        static Progress done(double leftOverSeconds) { return {leftOverSeconds}; }
        static Progress running(double idle = 0) { return {std::nullopt, idle}; }
    };

    /// Advances by the given seconds.
    using Step = std::function<Progress(double seconds)>;

    /// Begins one run, from the state that the node is in then.
    std::function<Step(Context)> start;
};

} // namespace engine
