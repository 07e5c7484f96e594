#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/widgets/Widget.h"

namespace engine {

enum class TextureSource { File, FrameCache };

/// A widget that draws a picture for its state, in the node's colour and through the node's program.
/// It has the normal picture's size until it is given one, which it then keeps.
class Button : public Widget {
public:
    Button();

    /// An empty name is no picture. The normal one stands in for a missing pressed one, and greyed for a
    /// disabled one that is missing or the same.
    void loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                      TextureSource source = TextureSource::File);
    const SpriteFrame& getNormalPicture() const { return normalPicture; }
    void setContentSize(Size value) override;
    void setNineSliceEnabled(bool value) { nineSlice = value; }
    /// Whether the picture swells a little while pressed; off at first.
    void setZoomOnPress(bool value) { zoomOnPress = value; }

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    SpriteFrame normalPicture;
    SpriteFrame pressedPicture;
    SpriteFrame disabledPicture;
    bool sizeGiven = false;
    bool nineSlice = false;
    bool zoomOnPress = false;
};

} // namespace engine
