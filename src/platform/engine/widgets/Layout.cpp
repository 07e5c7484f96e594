/*
 * Draws a background behind its children and can cut both off at its box. The clip wraps the whole
 * of `Widget::drawTree`, with the rectangle converted to world coordinates first.
 */
#include "engine/widgets/Layout.h"

#include "engine/render/Renderer.h"

namespace engine {

Layout::Layout() {
    setAnchorPoint(anchor::bottomLeft);
}

Layout::Layout(Size size) : Layout() {
    setContentSize(size);
}

void Layout::drawTree(Renderer& renderer, const Transform& toWorld) {
    if (clipping)
        renderer.clipToRect(toWorld.apply(Rect{{}, getContentSize()}),
                            [&] { Widget::drawTree(renderer, toWorld); });
    else
        Widget::drawTree(renderer, toWorld);
}

void Layout::draw(Renderer& renderer, const Transform& toWorld) {
    renderer.fill(toWorld, {{}, getContentSize()}, getPaint().tinted(backgroundColor));
}

} // namespace engine
