/*
 * Gives scenes and layers the design size by default, and fills a layer's content box with one
 * colour or a vertical shade, tinted by the node's own paint.
 */
#include "engine/scene/Layers.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    Node::setContentSize(director().getWinSize());
}

LayerColor::LayerColor() : LayerColor(colors::transparent) {}

LayerColor::LayerColor(Color color) : LayerColor(color, director().getWinSize()) {}

LayerColor::LayerColor(Color color, Size size) {
    setAnchorPoint(anchor::centre);
    // The centre anchor still serves as the pivot for scaling and turning, while the position
    // places the lower left corner.
    setIgnoreAnchorPointForPosition(true);
    Node::setContentSize(size);
    setFill(color);
}

void LayerColor::setFill(Color color) {
    setColor(color);
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const Transform& toWorld) {
    renderer.fill(toWorld, {{}, getContentSize()}, getPaint());
}

// White leaves both shades as given until a colour or opacity is set.
LayerGradient::LayerGradient(Color top, Color bottom)
    : LayerColor(colors::white), topColor(top), bottomColor(bottom) {}

void LayerGradient::draw(Renderer& renderer, const Transform& toWorld) {
    const Paint paint = getPaint();
    renderer.fillGradient(toWorld, {{}, getContentSize()}, paint.tinted(topColor), paint.tinted(bottomColor));
}

} // namespace engine
