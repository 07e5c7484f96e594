/*
 * Keeps weak references to the listeners under each event name; the subscriptions own them, and
 * expired entries are swept out at the next use of the name.
 */
#include "engine/core/CustomEvents.h"

namespace engine {
namespace {

using Listeners = std::vector<std::weak_ptr<CustomEventListener>>;

Listeners& listenersOf(std::string_view name) {
    static std::map<std::string, Listeners> byName;
    Listeners& listeners = byName[std::string(name)];
    std::erase_if(listeners, [](const auto& listener) { return listener.expired(); });
    return listeners;
}

} // namespace

Subscription listenForEvent(std::string_view name, CustomEventListener listener) {
    auto subscription = std::make_shared<CustomEventListener>(std::move(listener));
    listenersOf(name).emplace_back(subscription);
    return subscription;
}

void postEvent(std::string_view name, const Value& data) {
    // A copy, because a listener may subscribe during the loop and so change the stored list. One
    // dropped before its turn is skipped.
    const Listeners listeners = listenersOf(name);
    for (const auto& entry : listeners) {
        if (const Subscription listener = entry.lock())
            (*listener)(data);
    }
}

} // namespace engine
