#pragma once

#include "engine/core/Value.h"

#include <functional>
#include <memory>
#include <string_view>

// Named events that go to everyone who listens. Engine thread only.

namespace engine {

using CustomEventListener = std::function<void(const Value& data)>;

/// Keeps a listener attached until it is destroyed, reset or assigned to, even from inside a listener.
using Subscription = std::shared_ptr<CustomEventListener>;

[[nodiscard]] Subscription listenForEvent(std::string_view name, CustomEventListener listener);

/// Calls the event's listeners at once, oldest first.
void postEvent(std::string_view name, const Value& data = {});

} // namespace engine
