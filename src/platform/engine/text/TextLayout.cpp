/*
 * Breaks text into lines with Pango and places them in a box, in units with y pointing up. The
 * constructor sets text and width first, then breaks the lines, once or repeatedly while
 * shrinking, and aligns them last. `measure` and `fits` count on the first line's top being at y =
 * 0, which holds only until `align` moves the lines. The caret methods ask Pango about the first
 * line and allow for its shift.
 */
#include "engine/text/TextLayout.h"

#include "engine/core/Utf8.h"
#include "engine/text/FontLibrary.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t mostBytes = 4000;
constexpr float smallestFontSize = 1, smallestShrunkSize = 6, largestFontSize = 400;
constexpr int shrinkSteps = 6;

// In ems. Every script gets the same line, whatever its face asks for, with mixed-case letters centred in it.
constexpr float lineHeight = 1.2f, ascent = 0.94f;
/// The part of a line that is air, and that a tight box may do without.
constexpr float lineSlack = 0.25f;

float toUnits(int pangoUnits) {
    return static_cast<float>(pangoUnits) / PANGO_SCALE;
}

/// The share of the spare room that comes before the text.
template <class Alignment>
float share(Alignment alignment) {
    // Relies on the order of the enumerators: Left and Top give 0, Centre a half, Right and Bottom
    // 1.
    return static_cast<float>(alignment) / 2;
}

} // namespace

TextLayout::TextLayout(std::string_view text, const TextFormat& format)
    : pango(pango_layout_new(fonts::context()), g_object_unref) {
    // Pango needs valid UTF-8, hence the cleaning. Byte offsets in the caret methods refer to this
    // cleaned and shortened text, not to the caller's.
    pango_layout_set_text(getPango(), utf8::sanitized(utf8::firstBytes(text, mostBytes)).c_str(), -1);
    if (format.box.width > 0)
        pango_layout_set_width(getPango(), pango_units_from_double(format.box.width));

    if (format.shrinkToFit)
        shrink(format);
    else
        breakLines(format, format.font.size, PANGO_WRAP_WORD_CHAR);
    align(format);
}

void TextLayout::breakLines(const TextFormat& format, float newFontSize, PangoWrapMode wrap) {
    fontSize = std::clamp(newFontSize, smallestFontSize, largestFontSize);
    PangoFontDescription* face = pango_font_description_copy_static(fonts::describe(format.font));
    pango_font_description_set_absolute_size(face, fontSize * PANGO_SCALE);
    // Takes the heavier weight, so that a face already heavier than bold is not made lighter.
    if (format.bold)
        pango_font_description_set_weight(
            face, std::max(pango_font_description_get_weight(face), PANGO_WEIGHT_BOLD));
    pango_layout_set_font_description(getPango(), face);
    pango_font_description_free(face);
    pango_layout_set_wrap(getPango(), wrap);

    // Until `align`, the top of the text is at y = 0.
    lines.clear();
    for (GSList* link = pango_layout_get_lines_readonly(getPango()); link; link = link->next) {
        PangoRectangle ink, logical;
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(link->data), &ink, &logical);
        // Pango's y points down from the baseline, so the ink is turned over: a top at -15 and a
        // height of 20 become a bottom at -5 and a top at 15.
        Line line{.index = static_cast<int>(lines.size()),
                  .origin = {0, -ascent * fontSize},
                  .width = toUnits(logical.width),
                  .ink = {{toUnits(ink.x), -toUnits(ink.y + ink.height)},
                          {toUnits(ink.width), toUnits(ink.height)}}};
        if (!lines.empty()) {
            const Line& above = lines.back();
            // Baselines lie 1.2 ems apart, 24 at size 20, unless tall ink would run into the line
            // above. If this ink rises 20 and that above hangs down 8, the step is 28.
            line.origin.y =
                above.origin.y - std::max(lineHeight * fontSize, line.ink.top() - above.ink.bottom());
        }
        lines.push_back(line);
    }
}

void TextLayout::shrink(const TextFormat& format) {
    const auto fitsAt = [&](float candidate) {
        // Wraps between words only, so a word wider than the box makes the line too wide and the
        // size fails, instead of being split to fit.
        breakLines(format, candidate, PANGO_WRAP_WORD);
        return fits(format.box);
    };
    if (fitsAt(format.font.size))
        return;
    // Bisects between a size taken as small enough and one known to be too large. From 30 the
    // range is 6 to 30, the first try is 18, and six steps leave a gap of 0.375. A font of 6 or
    // less keeps its size.
    float small = std::min(smallestShrunkSize, format.font.size), large = format.font.size;
    for (int step = 0; step < shrinkSteps; ++step) {
        const float middle = (small + large) / 2;
        (fitsAt(middle) ? small : large) = middle;
    }
    // The last size tried may be one that failed, so the lines are broken again at the chosen
    // size. Words may now be split, as even the smallest size may be too wide.
    breakLines(format, small, PANGO_WRAP_WORD_CHAR);
}

bool TextLayout::fits(Size box) const {
    const Size text = measure();
    // A side of 0 sets no limit. At size 20 one line measures 24 high, but 5 of that is slack, so
    // it passes in a box of height 20.
    return (box.width <= 0 || text.width <= box.width) &&
           (box.height <= 0 || text.height - lineSlack * fontSize <= box.height);
}

Size TextLayout::measure() const {
    // Pango gives at least one line even for empty text, so there is a last baseline to measure
    // from.
    return {std::ranges::max(lines, {}, &Line::width).width,
            (lineHeight - ascent) * fontSize - lines.back().origin.y};
}

void TextLayout::align(const TextFormat& format) {
    // A box that is a little too low loses nothing: the text may stand out by up to a line.
    const Size box = format.box;
    // Drops a last line only when its top is below the box. At size 20 in a box 30 high, tops lie
    // at 0, 24 and 48 down: the third line goes and the second stays. The first is always kept.
    while (box.height > 0 && lines.size() > 1 && -lines.back().origin.y > box.height + ascent * fontSize)
        lines.pop_back();

    const Size text = measure();
    size = {box.width > 0 ? box.width : text.width, box.height > 0 ? box.height : text.height};
    // In a box 100 high, centred text of height 24 gets its top at 62. Text taller than the box
    // has negative spare room and, when centred, stands out equally at both ends.
    const float top = size.height - (size.height - text.height) * share(format.vertical);
    for (Line& line : lines)
        line.origin = {(size.width - line.width) * share(format.horizontal), top + line.origin.y};
}

Rect TextLayout::getInk() const {
    Rect all;
    for (const Line& line : lines) {
        const Rect ink{line.origin + line.ink.origin, line.ink.size};
        // Blank lines are passed over, and the first line with ink replaces the empty start value,
        // which would otherwise stretch the result to the origin.
        if (ink.size.isEmpty())
            continue;
        if (all.size.isEmpty())
            all = ink;
        const Vec2 corner{std::min(all.left(), ink.left()), std::min(all.bottom(), ink.bottom())};
        all = {corner,
               {std::max(all.right(), ink.right()) - corner.x, std::max(all.top(), ink.top()) - corner.y}};
    }
    return all;
}

float TextLayout::caretX(std::size_t byteOffset) const {
    PangoLayoutLine* line = pango_layout_get_line_readonly(getPango(), 0);
    int x = 0;
    // An offset beyond the first line is held to that line's end.
    pango_layout_line_index_to_x(line, static_cast<int>(std::min<std::size_t>(byteOffset, line->length)),
                                 false, &x);
    return lines.front().origin.x + toUnits(x);
}

std::size_t TextLayout::byteOffsetAt(float x) const {
    int offset = 0, charactersBeyond = 0;
    pango_layout_line_x_to_index(pango_layout_get_line_readonly(getPango(), 0),
                                 pango_units_from_double(x - lines.front().origin.x), &offset,
                                 &charactersBeyond);
    // Pango names the character hit and how many characters to step past it when `x` is nearer its
    // far side. Those are turned into bytes: past a two-byte letter at byte 3, the result is 5.
    return offset +
           utf8::firstCharacters(pango_layout_get_text(getPango()) + offset, charactersBeyond).size();
}

} // namespace engine
