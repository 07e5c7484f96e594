#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// The device's time in milliseconds since the epoch. Any thread may ask.
std::int64_t currentTimeMs();

/// Replaces the source of that time, before any other thread runs. Empty restores the system's clock.
void setClock(std::function<std::int64_t()> nowMs);

} // namespace engine
