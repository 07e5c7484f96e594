/*
 * Loads up to three pictures and picks one at each draw from the enabled and pressed state. Being
 * disabled goes before being pressed, and an empty picture makes `draw` fall back on the normal
 * one.
 */
#include "engine/widgets/Button.h"

#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float pressedZoom = 1.06f;

SpriteFrame findPicture(std::string_view name, TextureSource source) {
    if (name.empty())
        return {};
    return source == TextureSource::File ? loadPicture(name) : findSpriteFrame(name);
}

} // namespace

Button::Button() {
    setTouchEnabled(true);
}

void Button::loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                          TextureSource source) {
    normalPicture = findPicture(normal, source);
    // A repeated name is stored as no picture, which for the disabled state leads `draw` to the
    // grey program.
    pressedPicture = pressed == normal ? SpriteFrame{} : findPicture(pressed, source);
    disabledPicture = disabled == normal ? SpriteFrame{} : findPicture(disabled, source);
    // Calls the base class, because the override would set `sizeGiven` and stop later pictures
    // from setting the size.
    if (normalPicture && !sizeGiven)
        Widget::setContentSize(normalPicture.getSize());
}

void Button::setContentSize(Size value) {
    sizeGiven = true;
    Widget::setContentSize(value);
}

void Button::draw(Renderer& renderer, const Transform& toWorld) {
    Paint paint = getPaint();
    const SpriteFrame* picture = &normalPicture;
    if (!isEnabled() && disabledPicture)
        picture = &disabledPicture;
    else if (!isEnabled())
        paint.program = gl::greyProgram();
    else if (isPressed() && pressedPicture)
        picture = &pressedPicture;

    const Size size = getContentSize();
    const float zoom = zoomOnPress && isPressed() ? pressedZoom : 1;
    // Keeps the centre in place: a box 100 wide at zoom 1.06 shifts by -3 and spans -3 to 103.
    const Vec2 shift = size.centre() * (1 - zoom);
    const Transform zoomed = toWorld * Transform{.a = zoom, .d = zoom, .tx = shift.x, .ty = shift.y};
    if (nineSlice)
        renderer.drawNineSlice(zoomed, size, *picture, paint);
    else
        renderer.drawPicture(zoomed, {{}, size}, *picture, paint);
}

} // namespace engine
