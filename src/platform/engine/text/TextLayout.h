#pragma once

#include "engine/core/Geometry.h"
#include "engine/text/Font.h"

#include <memory>
#include <string_view>
#include <vector>

#include <pango/pango.h>

namespace engine {

/// What decides where the letters go.
struct TextFormat {
    Font font;
    /// A side of 0 follows the text.
    Size box;
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool bold = false;
    bool shrinkToFit = false;
};

/// A text, shaped and broken into lines that are placed in their box.
class TextLayout {
public:
    struct Line {
        int index = 0;
        /// The left end of the baseline, from the box's lower left corner.
        Vec2 origin;
        float width = 0;
        /// The box around the letters themselves, from `origin`.
        Rect ink;
    };

    TextLayout(std::string_view text, const TextFormat& format);

    PangoLayout* getPango() const { return pango.get(); }
    const std::vector<Line>& getLines() const { return lines; }
    Size getSize() const { return size; }
    float getFontSize() const { return fontSize; }
    /// The box around all letters, which tall scripts push beyond the text's own; empty when none shows.
    Rect getInk() const;

    /// Along the first line: where the caret stands before that byte, and the boundary nearest to `x`.
    float caretX(std::size_t byteOffset) const;
    std::size_t byteOffsetAt(float x) const;

private:
    void breakLines(const TextFormat& format, float newFontSize, PangoWrapMode wrap);
    void shrink(const TextFormat& format);
    bool fits(Size box) const;
    Size measure() const;
    void align(const TextFormat& format);

    std::unique_ptr<PangoLayout, void (*)(gpointer)> pango;
    std::vector<Line> lines;
    Size size;
    float fontSize = 0;
};

} // namespace engine
