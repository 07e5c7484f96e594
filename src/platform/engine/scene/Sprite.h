#pragma once

#include "engine/render/Paint.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture, anchored at its centre and stretched to the content size.
///
///     make<Sprite>()                                    empty
///     make<Sprite>("coin.png")                          null when the file is missing or undecodable
///     make<Sprite>(findSpriteFrame("dice_1.png"))       null when no loaded sheet has the frame
class Sprite : public Node {
public:
    Sprite();

    bool init(std::string_view file) { return setTexture(file); }
    bool init(const SpriteFrame& picture) { return setSpriteFrame(picture); }

    /// Both show another picture and take its size. False, with nothing changed, when there is none.
    bool setTexture(std::string_view file);
    bool setSpriteFrame(const SpriteFrame& picture);
    const SpriteFrame& getSpriteFrame() const { return frame; }

    void setFlippedX(bool flipped) { flippedX = flipped; }
    void setFlippedY(bool flipped) { flippedY = flipped; }
    void setBlendFunc(BlendFunc value) { blend = value; }

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    SpriteFrame frame;
    bool flippedX = false;
    bool flippedY = false;
    BlendFunc blend;
};

/// A picture cut in thirds each way: its corners keep their size, and the rest stretches.
class NineSliceSprite : public Sprite {
protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;
};

} // namespace engine
