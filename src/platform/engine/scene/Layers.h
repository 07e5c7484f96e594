#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of what is shown; it covers the window.
class Scene : public Node {
public:
    Scene();
};

/// A rectangle filled with the node's colour at its opacity. It starts transparent, covers the window,
/// and ignores its anchor when placed.
class LayerColor : public Node {
public:
    LayerColor();
    explicit LayerColor(Color color);
    LayerColor(Color color, Size size);

    /// Sets both the colour and, from its alpha, the opacity.
    void setFill(Color color);

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;
};

/// A layer that shades from one colour at its top edge to another at its bottom edge.
class LayerGradient : public LayerColor {
public:
    LayerGradient(Color top, Color bottom);

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    Color topColor;
    Color bottomColor;
};

} // namespace engine
