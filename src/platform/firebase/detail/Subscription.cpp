/*
 * Passes new values of a node to its listener, either whole or as differences between children.
 * One recursive mutex covers the state and the calls to the listener, so end waits for a call on
 * another thread yet can be called from inside one.
 */
#include "firebase/detail/Subscription.h"

#include "firebase/detail/Convert.h"

#include <utility>

namespace firebase::detail {

void Subscription::end() {
    const std::lock_guard lock(mutex);
    ended = true;
}

void Subscription::deliver(const wire::Value& value) {
    const std::lock_guard lock(mutex);
    // Nothing has been heard at first, so even a null first value is delivered.
    if (ended || heard == value)
        return;
    const wire::Value before = std::exchange(heard, value).value_or(wire::Value());
    if (const auto* target = std::get_if<database::ValueListener*>(&listener))
        (*target)->OnValueChanged(snapshotOf(*path, value));
    else
        deliverChildren(*std::get<database::ChildListener*>(listener), before.asMap(), value.asMap());
}

void Subscription::cancel(Error error) {
    const std::lock_guard lock(mutex);
    // Sets the flag before the call, so the listener is cancelled once at most.
    if (!std::exchange(ended, true))
        std::visit([error](auto* target) { target->OnCancelled(error, "The node cannot be read"); },
                   listener);
}

void Subscription::deliverChildren(database::ChildListener& target, const wire::Value::Map& before,
                                   const wire::Value::Map& after) {
    // From {a:1, b:2} to {b:3, c:4}, a is removed, b changes with no previous key, and c is added
    // after "b". The flag is tested before each call because the listener may end the subscription
    // from within one.
    for (const auto& [key, child] : before)
        if (!ended && !after.contains(key))
            target.OnChildRemoved(snapshotOf(key, child));

    const char* previousKey = nullptr;
    for (const auto& [key, child] : after) {
        if (ended)
            return;
        if (const auto old = before.find(key); old == before.end())
            target.OnChildAdded(snapshotOf(key, child), previousKey);
        else if (old->second != child)
            target.OnChildChanged(snapshotOf(key, child), previousKey);
        previousKey = key.c_str();
    }
}

} // namespace firebase::detail
