/*
 * Keeps one unowned pointer for the whole process; `setHost` must run before `getHost`.
 */
#include "engine/system/Host.h"

#include <cassert>

namespace engine {
namespace {

Host* current = nullptr;

} // namespace

Host& getHost() {
    assert(current);
    return *current;
}

void setHost(Host* host) {
    current = host;
}

} // namespace engine
