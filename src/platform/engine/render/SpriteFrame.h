#pragma once

#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of a texture; false when it is no picture at all.
struct SpriteFrame {
    RefPtr<Texture> texture;
    /// Fractions of the texture, from its top left corner.
    Rect area{{0, 0}, {1, 1}};

    explicit operator bool() const { return texture != nullptr; }
    Size getSize() const;
    /// The texture coordinates of the point at these fractions of the picture, from its lower left corner.
    Vec2 textureCoordinates(Vec2 fractions) const;
    bool operator==(const SpriteFrame&) const = default;
};

/// The whole of a picture file; false, with a log line, when it is missing or cannot be decoded.
SpriteFrame loadPicture(std::string_view file);

/// Adds the frames of a sprite sheet (a property list beside its picture) to the frame cache.
/// False, with a log line, when either cannot be read.
bool loadSpriteSheet(std::string_view plistFile);

/// Preloads the picture of a sheet that is not loaded yet (`Texture::warm`).
void warmSpriteSheet(std::string_view plistFile);

/// The cached frame of that name; false when no loaded sheet has it.
SpriteFrame findSpriteFrame(std::string_view name);

} // namespace engine
