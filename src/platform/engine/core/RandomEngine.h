#pragma once

#include <cstdint>

namespace engine {

/// A uniform draw from `lowest` to `highest`, both included, from the shared 32-bit Mersenne Twister.
/// Engine thread only.
int randomInt(int lowest, int highest);

/// Makes every later draw repeatable. Without it the engine is seeded by the system.
void seedRandom(std::uint32_t seed);

} // namespace engine
