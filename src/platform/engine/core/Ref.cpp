#include "engine/core/Ref.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

// Never destroyed, so that objects of process-wide services stay valid until the process ends.
std::vector<Ref*>& pool() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
}

} // namespace

void Ref::release() {
    assert(references > 0);
    if (--references == 0)
        delete this;
}

void Ref::autorelease() {
    pool().push_back(this);
}

void drainAutoreleasePool() {
    // A destructor may put further objects into the pool.
    while (!pool().empty()) {
        for (Ref* object : std::exchange(pool(), {}))
            object->release();
    }
}

} // namespace engine
