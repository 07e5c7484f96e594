/*
 * Draws a picture stretched to the node's content size. Showing another frame also resets that
 * size, so one set earlier is lost.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(anchor::centre);
}

bool Sprite::setTexture(std::string_view file) {
    return setSpriteFrame(loadPicture(file));
}

bool Sprite::setSpriteFrame(const SpriteFrame& picture) {
    if (!picture)
        return false;
    frame = picture;
    setContentSize(frame.getSize());
    return true;
}

void Sprite::draw(Renderer& renderer, const Transform& toWorld) {
    const Size size = getContentSize();
    // A flip starts the rectangle at the far edge with a negative extent: 40 wide and flipped in
    // x, it runs from 40 back to 0.
    const Rect rect{size.at(flippedX ? 1 : 0, flippedY ? 1 : 0),
                    size.scaled(flippedX ? -1 : 1, flippedY ? -1 : 1)};
    Paint paint = getPaint();
    paint.blend = blend;
    renderer.drawPicture(toWorld, rect, frame, paint);
}

void NineSliceSprite::draw(Renderer& renderer, const Transform& toWorld) {
    renderer.drawNineSlice(toWorld, getContentSize(), getSpriteFrame(), getPaint());
}

} // namespace engine
