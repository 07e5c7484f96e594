#pragma once

#include "engine/core/RandomEngine.h"

namespace zimo {

/// Uniform draws from the engine's shared random engine. Engine thread only.
class Random {
public:
    /// 0 to n - 1.
    static int nextInt(int n) { return engine::randomInt(0, n - 1); }
    static bool nextBoolean() { return nextInt(2) == 1; }
};

} // namespace zimo
