/*
 * Reads the time from the replacement function if one is set, else from the system's clock.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {
namespace {

std::function<std::int64_t()>& replacement() {
    // Never destroyed, so the function stays valid while the process ends.
    static auto* source = new std::function<std::int64_t()>();
    return *source;
}

} // namespace

std::int64_t currentTimeMs() {
    using namespace std::chrono;
    if (replacement())
        return replacement()();
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void setClock(std::function<std::int64_t()> nowMs) {
    replacement() = std::move(nowMs);
}

} // namespace engine
