/*
 * Stacks four particle explosions on one point to make a single burst of stars. A table holds what
 * differs between them, and one loop turns each row into an explosion under the caller's node.
 */
#include "game/scene/Confetti.h"

#include "engine/scene/ParticleExplosion.h"

namespace zimo {

namespace {

constexpr int confettiZOrder = 3;

struct Burst {
    int particles;
    float perSecond;
    Color color;
    bool keepsColor;
    float startSize;
    float endSize;
    float speed;
};

// In each row the count divided by the rate is about 1.7 seconds (200 / 120 or 250 / 150), just
// over the 1.6 seconds that a particle lives.
constexpr Burst bursts[] = {
    {200, 120, {255, 51, 51}, true, 65, 20, 350},
    {200, 120, {51, 255, 102}, true, 30, 10, 180},
    {250, 150, {255, 255, 51}, false, 40, 50, 230},
    {250, 150, {51, 255, 255}, false, 55, 15, 130},
};

} // namespace

void throwConfetti(Node* parent, Vec2 centre) {
    for (const Burst& burst : bursts) {
        ParticleExplosion::Settings settings{.maxParticles = burst.particles,
                                             .particlesPerSecond = burst.perSecond,
                                             .lifeSeconds = 1.6f,
                                             .speed = burst.speed,
                                             .startSize = burst.startSize,
                                             .endSize = burst.endSize,
                                             .startSpin = 130,
                                             .startColor = burst.color,
                                             .alphaVariance = 1};
        // The last two rows skip this, so their end colour stays at the default of the settings.
        if (burst.keepsColor)
            settings.endColor = burst.color;
        if (auto* stars =
                parent->addChild(make<ParticleExplosion>("star_confettie.png", settings), confettiZOrder))
            stars->setPosition(centre);
    }
}

} // namespace zimo
