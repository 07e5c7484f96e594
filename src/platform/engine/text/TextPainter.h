#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class TextLayout;

/// What decides how the letters look.
struct TextStyle {
    struct Range {
        std::size_t first = 0;
        std::size_t count = 0;
        Color color;
    };

    Color color = colors::white;
    std::vector<Range> ranges;
    Color outlineColor = colors::transparent;
    float outlineWidth = 0;
    Color glowColor = colors::transparent;
    /// Multiplies the colours above. Emoji keep their own.
    Color tint = colors::white;
};

struct PaintedText {
    /// Empty when the text shows nothing.
    Image image;
    /// Where the image goes, from the lower left corner of the text's box.
    Rect area;
};

/// A text too large for a texture is painted at a lower density.
PaintedText paintText(const TextLayout& layout, const TextStyle& style, float pixelsPerUnit);

} // namespace engine
