#pragma once

#include "firebase/Database.h"
#include "wire/Value.h"

#include <mutex>
#include <variant>

namespace firebase::detail {

/// One listener on one node.
class Subscription {
public:
    using Listener = std::variant<database::ValueListener*, database::ChildListener*>;

    Subscription(std::optional<std::string> nodePath, Listener target)
        : path(std::move(nodePath)), listener(target) {}

    /// Any thread. Waits for a call to the listener that is in progress, unless it is made from there.
    void end();

    /// Network thread only. A value that the listener has just heard is not repeated.
    void deliver(const wire::Value& value);
    void cancel(Error error);

    const std::optional<std::string> path;
    const Listener listener;
    /// The request that asked for the node on the present socket; 0 until it is sent. Network thread only.
    std::int64_t requestId = 0;

private:
    void deliverChildren(database::ChildListener& target, const wire::Value::Map& before,
                         const wire::Value::Map& after);

    std::recursive_mutex mutex;
    bool ended = false;
    std::optional<wire::Value> heard;
};

} // namespace firebase::detail
