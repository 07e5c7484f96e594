#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A burst of particles that fly outwards from the node's position. It removes itself when the last has
/// gone. Particles have a random engine of their own, so looks never change the dice.
class ParticleExplosion : public Node {
public:
    struct Settings {
        int maxParticles = 700;
        float particlesPerSecond = 7000;
        float emitSeconds = 0.1f;
        float lifeSeconds = 5;
        float speed = 70;
        float startSize = 15;
        float endSize = 15;
        /// Degrees; a particle turns from this to 0 over its life.
        float startSpin = 0;
        Color startColor{178, 26, 51, 255};
        Color endColor{128, 128, 128, 0};
        /// How far a particle's alpha may stray from those colours', 0 to 1.
        float alphaVariance = 0;
    };

    /// False when the picture is missing.
    bool init(std::string_view file, const Settings& chosen);

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    struct Particle {
        float bornAt;
        float life;
        Vec2 velocity;
        float sizeOffset;
        Color startColor;
        Color endColor;
    };

    SpriteFrame frame;
    Settings settings;
    std::vector<Particle> particles;
    float elapsed = 0;
};

} // namespace engine
