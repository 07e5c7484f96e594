#pragma once

#include "engine/core/Color.h"

namespace engine {

class ShaderProgram;

enum class BlendFactor { Zero, One, DestinationAlpha, OneMinusSourceAlpha };

/// The default lays a picture over what is there.
struct BlendFunc {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::OneMinusSourceAlpha;

    bool operator==(const BlendFunc&) const = default;
};

/// Overwrites what is there, which is quicker than blending.
inline constexpr BlendFunc replaceBlend{BlendFactor::One, BlendFactor::Zero};

/// How a shape is drawn.
struct Paint {
    Color color = colors::white;
    ShaderProgram* program = nullptr;
    BlendFunc blend;

    /// This paint with its colour multiplied by another, channel by channel.
    constexpr Paint tinted(Color other) const { return {color * other, program, blend}; }
};

} // namespace engine
