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

    /// Advances by the given seconds. Once the action is done it returns the seconds it did not need.
    using Step = std::function<std::optional<double>(double seconds)>;

    /// Begins one run, from the state that the node is in then.
    std::function<Step(Context)> start;
};

} // namespace engine
