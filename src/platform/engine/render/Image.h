#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Pixels in memory, rows from the top, with the colour channels multiplied by alpha.
struct Image {
    /// The largest width or height that a texture may have.
    static constexpr int maxSide = 4096;

    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Image() = default;
    /// Transparent.
    Image(int columns, int rows);

    Color& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    bool isOpaque() const;
    /// Rectangles about the centre whose pixels are all opaque, as fractions of the picture from its top
    /// left: the largest found, the widest and the tallest. None when the centre itself is not opaque.
    std::vector<Rect> opaqueAreas() const;
    /// Half the size each way.
    Image halved() const;

    /// Reads a PNG, JPEG or WebP file, whatever its name. Nothing when it is none of these, or is larger
    /// than a texture may be. Any thread may call it.
    static std::optional<Image> load(const std::string& path);
    /// Writes JPEG when the path ends in ".jpg", else PNG with alpha. False when that fails.
    bool save(const std::string& path) const;
};

} // namespace engine
