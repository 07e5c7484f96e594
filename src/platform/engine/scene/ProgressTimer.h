#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// Shows a share of a picture. Anchored at its centre; it starts at 0 percent.
class ProgressTimer : public Node {
public:
    enum class Type {
        Radial, ///< a sector that grows clockwise from the top
        Bar,    ///< a strip that grows from the left edge
    };

    /// False when the picture is missing.
    bool init(std::string_view file, Type shape);

    float getPercentage() const { return percentage; }
    void setPercentage(float value);
    /// A reversed sector grows anticlockwise.
    bool isReverseDirection() const { return reversed; }
    void setReverseDirection(bool value) { reversed = value; }

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    SpriteFrame frame;
    Type type = Type::Radial;
    float percentage = 0;
    bool reversed = false;
};

} // namespace engine
