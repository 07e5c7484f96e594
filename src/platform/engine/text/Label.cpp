/*
 * Shows text through two caches, a layout and a picture painted from it. Setters only mark what is
 * stale: a change that can move letters drops the layout, and a change of colour or outline marks
 * the picture alone. Getters that need measurements rebuild the layout, and `draw` rebuilds both
 * as needed. A new setter must go through the right one of `changeLayout` and `changeStyle`, or
 * the old text stays on screen.
 */
#include "engine/text/Label.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int layoutCount = 0;

/// Just under twice the view's, where the full picture is sampled and not a softer mipmap; a dense view gets
/// its own. It moves in steps, so that resizing the window seldom paints the texts again.
float paintingDensity() {
    constexpr float step = 0.125f, oversampling = 1.9f;
    const float view = director().getPixelsPerUnit();
    // At a view density of 1, 1.9 / 0.125 is 15.2, which floors to 15 steps or 1.875, if the upper
    // limit allows it. The lower limit of 0.5 also keeps the result from ever being 0, the mark of
    // a stale picture.
    const float oversampled =
        std::clamp(std::floor(oversampling * view / step) * step, 0.5f, filePixelsPerUnit);
    // Rounds up, so that where the limit above is less than the view needs, the picture is still
    // at least as dense as the view.
    return std::max(oversampled, std::ceil(view / step) * step);
}

} // namespace

struct Label::State {
    std::string text;
    TextFormat format;
    TextStyle style;

    std::optional<TextLayout> layout;
    SpriteFrame picture;
    Rect pictureArea;
    /// 0 while the picture is out of date.
    float pictureDensity = 0;

    const TextLayout& laidOut() {
        if (!layout) {
            layout.emplace(text, format);
            // The picture shows the former layout, so a new one makes it stale too. `changeLayout`
            // can therefore leave the density alone.
            pictureDensity = 0;
            ++layoutCount;
        }
        return *layout;
    }

    template <class T>
    void changeLayout(T& field, T value) {
        if (field != value)
            layout.reset();
        field = std::move(value);
    }

    template <class T>
    void changeStyle(T& field, T value) {
        if (std::exchange(field, value) != value)
            pictureDensity = 0;
    }

    void paint(float density) {
        // Must come before the density is compared: a rebuilt layout sets it to 0, and that is
        // what makes the test below fail and the text be painted again.
        const TextLayout& lines = laidOut();
        if (std::exchange(pictureDensity, density) == density)
            return;
        PaintedText painted = paintText(lines, style, density);
        pictureArea = painted.area;
        // Text without any ink, such as spaces, gets no texture.
        picture.texture =
            pictureArea.size.isEmpty() ? nullptr : makeOwned<Texture>(std::move(painted.image), density);
    }
};

Label::Label(std::string text, Font font, Size dimensions, HAlign horizontal, VAlign vertical)
    : state(new State{std::move(text), {std::move(font), dimensions, horizontal, vertical}}) {
    setAnchorPoint(anchor::centre);
}

// Defined here, where `State` is complete, because `unique_ptr` needs that to delete it.
Label::~Label() = default;

const std::string& Label::getString() const {
    return state->text;
}

void Label::setString(std::string text) {
    // Ranges count characters of the old text, so they go with it. Setting the same text again
    // keeps them.
    if (text != state->text)
        state->style.ranges.clear();
    state->changeLayout(state->text, std::move(text));
}

void Label::setFontSize(float size) {
    state->changeLayout(state->format.font.size, size);
}

Size Label::getContentSize() const {
    const Size box = state->format.box;
    // May lay the text out, although the method is const: constness does not reach through the
    // `state` pointer.
    return box.isEmpty() ? state->laidOut().getSize() : box;
}

void Label::setDimensions(Size dimensions) {
    state->changeLayout(state->format.box, dimensions);
}

void Label::setAlignment(HAlign horizontal, VAlign vertical) {
    setHorizontalAlignment(horizontal);
    state->changeLayout(state->format.vertical, vertical);
}

void Label::setHorizontalAlignment(HAlign horizontal) {
    state->changeLayout(state->format.horizontal, horizontal);
}

void Label::setOverflow(Overflow overflow) {
    state->changeLayout(state->format.shrinkToFit, overflow == Overflow::Shrink);
}

void Label::enableBold() {
    state->changeLayout(state->format.bold, true);
}

void Label::setTextColor(Color color) {
    state->changeStyle(state->style.color, color);
}

Color Label::getTextColor() const {
    return state->style.color;
}

void Label::setRangeColor(std::size_t first, std::size_t count, Color color) {
    // Ranges pile up until the text changes, and each call marks the picture stale, even when it
    // repeats a range.
    state->style.ranges.push_back({first, count, color});
    state->pictureDensity = 0;
}

void Label::enableOutline(Color color, float width) {
    state->changeStyle(state->style.outlineColor, color);
    state->changeStyle(state->style.outlineWidth, std::max(width, 0.0f));
}

void Label::enableGlow(Color color) {
    state->changeStyle(state->style.glowColor, color);
}

int Label::getLineCount() const {
    return static_cast<int>(state->laidOut().getLines().size());
}

float Label::getFittedFontSize() const {
    return state->laidOut().getFontSize();
}

float Label::getCaretX(std::size_t byteOffset) const {
    return state->laidOut().caretX(byteOffset);
}

std::size_t Label::getByteOffsetAt(float x) const {
    return state->laidOut().byteOffsetAt(x);
}

int Label::getLayoutCount() {
    return layoutCount;
}

void Label::draw(Renderer& renderer, const Transform& toWorld) {
    if (state->text.empty())
        return;
    // The tint is painted into the picture, where it can spare the emoji.
    state->changeStyle(state->style.tint, getColor());
    state->paint(paintingDensity());
    Paint paint = getPaint();
    // Only the alpha is left to the renderer; passing the colour as well would tint the letters
    // twice.
    paint.color = colors::white.withAlpha(paint.color.a);
    renderer.drawPicture(toWorld, state->pictureArea, state->picture, paint);
}

} // namespace engine
