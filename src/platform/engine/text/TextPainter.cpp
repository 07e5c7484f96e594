/*
 * Paints a laid-out text into an image that can be placed over the text's box. `paintText` sizes
 * the image from the layout's ink plus a margin, lets Cairo draw straight into its pixels and then
 * reorders their channels. Glow and outline go down first and the letters last, so the fill covers
 * the inner half of the strokes. Layout coordinates grow upwards and Cairo's downwards, so y is
 * negated on the way in.
 */
#include "engine/text/TextPainter.h"

#include "engine/core/Utf8.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <pango/pangocairo.h>

namespace engine {
namespace {

constexpr float longestSidePixels = 2040;
/// Keeps filtering from reaching the edge of the texture.
constexpr float clearMargin = 2;
constexpr float glowWidth = 4;
constexpr int glowRings = 4;

void setSource(cairo_t* cairo, Color color, double opacity = 1) {
    cairo_set_source_rgba(cairo, color.r / 255.0, color.g / 255.0, color.b / 255.0,
                          opacity * color.a / 255.0);
}

// Ranges count characters but Pango wants bytes: in "éa" the second character runs from byte 2 to
// byte 3. Where ranges overlap, the later one wins.
void applyRangeColors(PangoLayout* layout, const TextStyle& style) {
    const std::string_view text = pango_layout_get_text(layout);
    PangoAttrList* attributes = pango_attr_list_new();
    for (const TextStyle::Range& range : style.ranges) {
        const Color color = range.color * style.tint;
        const std::size_t start = utf8::firstCharacters(text, range.first).size();
        // Pango's channels have 16 bits: 255 * 257 is 65535, the full value.
        PangoAttribute* attribute = pango_attr_foreground_new(color.r * 257, color.g * 257, color.b * 257);
        attribute->start_index = start;
        attribute->end_index = start + utf8::firstCharacters(text.substr(start), range.count).size();
        // The list takes ownership of the attribute, so only the list itself is released below.
        pango_attr_list_change(attributes, attribute);
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

void drawLines(cairo_t* cairo, const TextLayout& layout, void (*drawLine)(cairo_t*, PangoLayoutLine*)) {
    for (const TextLayout::Line& line : layout.getLines()) {
        cairo_move_to(cairo, line.origin.x, -line.origin.y);
        drawLine(cairo, pango_layout_get_line_readonly(layout.getPango(), line.index));
    }
}

void drawGlowAndOutline(cairo_t* cairo, const TextLayout& layout, const TextStyle& style) {
    const auto stroke = [&](float width, Color color, double opacity) {
        setSource(cairo, color * style.tint, opacity);
        // Half of a stroke falls inside the letter, so twice the width reaches `width` outwards.
        cairo_set_line_width(cairo, 2 * width);
        cairo_stroke_preserve(cairo);
    };
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    drawLines(cairo, layout, pango_cairo_layout_line_path);
    // From the widest ring inwards, so that the overlap thickens towards the letters: an opaque
    // glow builds up as 0.25, 0.44, 0.58 and 0.68.
    for (int ring = glowRings; ring > 0 && style.glowColor.a > 0; --ring)
        stroke(style.outlineWidth + glowWidth * static_cast<float>(ring) / glowRings, style.glowColor,
               1.0 / glowRings);
    stroke(style.outlineWidth, style.outlineColor, 1);
    cairo_new_path(cairo);
}

/// Cairo keeps each pixel as one word, with alpha in the highest byte.
void convertFromCairo(Image& image) {
    for (Color& pixel : image.pixels) {
        std::uint32_t word = 0;
        std::memcpy(&word, &pixel, sizeof word);
        // 0x80402010 becomes red 0x40, green 0x20, blue 0x10 and alpha 0x80. The colours stay
        // multiplied by alpha, as Cairo stores them.
        pixel = {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                 static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 24)};
    }
}

} // namespace

PaintedText paintText(const TextLayout& layout, const TextStyle& style, float pixelsPerUnit) {
    const Rect ink = layout.getInk();
    if (ink.size.isEmpty())
        return {};
    const bool glows = style.glowColor.a > 0;
    const float margin = clearMargin + style.outlineWidth + (glows ? glowWidth : 0);
    const Vec2 topLeft{ink.left() - margin, ink.top() + margin};
    const Size size{ink.size.width + 2 * margin, ink.size.height + 2 * margin};
    const float density = std::min(pixelsPerUnit, longestSidePixels / std::max(size.width, size.height));
    // Even sides halve cleanly into the first mipmap.
    const auto pixels = [&](float length) { return 2 * static_cast<int>(std::ceil(length * density / 2)); };
    Image image(pixels(size.width), pixels(size.height));

    if (!style.ranges.empty())
        applyRangeColors(layout.getPango(), style);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, image.width, image.height,
        image.width * static_cast<int>(sizeof(Color)));
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, density, density);
    cairo_translate(cairo, -topLeft.x, topLeft.y);
    if (glows || style.outlineWidth > 0)
        drawGlowAndOutline(cairo, layout, style);
    setSource(cairo, style.color * style.tint);
    drawLines(cairo, layout, pango_cairo_show_layout_line);
    // Cairo has to finish with the pixels before they are converted in place.
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    convertFromCairo(image);

    // Rounding up can make the image larger than `size`: at density 1, 50.5 units take 52 pixels.
    // The area follows the pixels, so nothing is stretched, and the excess lies to the right and
    // below.
    const Size covered =
        Size{static_cast<float>(image.width), static_cast<float>(image.height)} * (1 / density);
    return {std::move(image), {{topLeft.x, topLeft.y - covered.height}, covered}};
}

} // namespace engine
