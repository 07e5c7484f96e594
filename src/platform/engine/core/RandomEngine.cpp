/*
 * Draws from one generator that is seeded on first use and shared by all callers.
 */
#include "engine/core/RandomEngine.h"

#include <random>

namespace engine {
namespace {

std::mt19937& generator() {
    static std::mt19937 instance{std::random_device{}()};
    return instance;
}

} // namespace

int randomInt(int lowest, int highest) {
    // An empty or reversed range uses up no draw.
    return highest <= lowest ? lowest : std::uniform_int_distribution(lowest, highest)(generator());
}

void seedRandom(std::uint32_t seed) {
    generator().seed(seed);
}

} // namespace engine
