/*
 * Draws a burst of particles that is wholly decided in `init`, where each one gets its birth time,
 * life, velocity and colours. An action then moves `elapsed` forward and removes the node at the
 * end, while `draw` works out every living particle afresh from its age and keeps no state between
 * frames.
 */
#include "engine/scene/ParticleExplosion.h"

#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine {
namespace {

constexpr float lifeVariance = 0.3f;
constexpr float speedVariance = 40;
constexpr float sizeVariance = 10;

/// Uniform from -`variance` to `variance`.
float stray(float variance) {
    // Default-seeded and shared, so all bursts draw from one sequence that starts the same in each
    // run.
    static std::minstd_rand generator;
    return variance * std::uniform_real_distribution(-1.0f, 1.0f)(generator);
}

Color withStrayAlpha(Color color, float variance) {
    // Clamped before the cast, as converting a float beyond a byte's range is undefined.
    return color.withAlpha(
        static_cast<std::uint8_t>(std::clamp(color.a + stray(255 * variance), 0.0f, 255.0f)));
}

Color mix(Color from, Color to, float share) {
    const auto channel = [share](int a, int b) { return static_cast<std::uint8_t>(std::lerp(a, b, share)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace

bool ParticleExplosion::init(std::string_view file, const Settings& chosen) {
    frame = loadPicture(file);
    settings = chosen;

    // A particle's path is a function of its age, so the whole burst is drawn up beforehand.
    const int count =
        std::min(settings.maxParticles, static_cast<int>(settings.particlesPerSecond * settings.emitSeconds));
    // Births are evenly spaced: at 100 particles a second, index 3 is born at 0.03 seconds.
    for (int index = 0; index < count; ++index) {
        const float angle = stray(std::numbers::pi_v<float>);
        particles.push_back({
            .bornAt = static_cast<float>(index) / settings.particlesPerSecond,
            .life = settings.lifeSeconds * (1 + stray(lifeVariance)),
            .velocity = Vec2{std::cos(angle), std::sin(angle)} * (settings.speed + stray(speedVariance)),
            .sizeOffset = stray(sizeVariance),
            .startColor = withStrayAlpha(settings.startColor, settings.alphaVariance),
            .endColor = withStrayAlpha(settings.endColor, settings.alphaVariance),
        });
    }

    // The last birth comes before `emitSeconds` and no life exceeds 1.3 times `lifeSeconds`, so
    // with 0.5 and 1 the node stays for 1.8 seconds, until all have died.
    const float seconds = settings.emitSeconds + settings.lifeSeconds * (1 + lifeVariance);
    const Action age = act::tween(seconds, [this, seconds](float share) { elapsed = share * seconds; });
    runAction(act::sequence({age, act::removeSelf()}));
    return static_cast<bool>(frame);
}

void ParticleExplosion::draw(Renderer& renderer, const Transform& toWorld) {
    const Paint paint = getPaint();
    for (const Particle& particle : particles) {
        const float age = elapsed - particle.bornAt;
        if (age < 0 || age >= particle.life)
            continue;
        const float share = age / particle.life;
        // The stray size fades out with age, so all particles shrink or grow towards the same
        // `endSize`.
        const float size = std::lerp(settings.startSize + particle.sizeOffset, settings.endSize, share);
        // A start spin of 90 degrees is down to 45 at half life.
        const Transform place = Transform::placing(particle.velocity * age, settings.startSpin * (1 - share));
        renderer.drawPicture(toWorld * place, {{-size / 2, -size / 2}, {size, size}}, frame,
                             paint.tinted(mix(particle.startColor, particle.endColor, share)));
    }
}

} // namespace engine
