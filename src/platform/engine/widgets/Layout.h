#pragma once

#include "engine/widgets/Widget.h"

namespace engine {

/// A box for other nodes, anchored at its lower left corner. Its opacity applies to its background only.
class Layout : public Widget {
public:
    Layout();
    explicit Layout(Size size);

    void setBackgroundColor(Color color) { backgroundColor = color; }
    void setClippingEnabled(bool value) { clipping = value; }

protected:
    bool clipsChildren() const override { return clipping; }
    void drawTree(Renderer& renderer, const Transform& toWorld) override;
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    Color backgroundColor = colors::transparent;
    bool clipping = false;
};

} // namespace engine
