#include "engine/widgets/Layout.h"

#include "engine/render/Renderer.h"

namespace engine {

Layout::Layout() {
    setAnchorPoint(anchor::bottomLeft);
}

Layout::Layout(Size size) : Layout() {
    setContentSize(size);
}

void Layout::setBackgroundImage(std::string_view file) {
    backgroundImage = loadPicture(file);
}

void Layout::drawTree(Renderer& renderer, const Transform& toWorld) {
    if (clipping)
        renderer.clipToRect(toWorld.apply(Rect{{}, getContentSize()}),
                            [&] { Widget::drawTree(renderer, toWorld); });
    else
        Widget::drawTree(renderer, toWorld);
}

void Layout::draw(Renderer& renderer, const Transform& toWorld) {
    const Paint paint = getPaint();
    renderer.fill(toWorld, {{}, getContentSize()}, paint.tinted(backgroundColor));
    renderer.drawNineSlice(toWorld, getContentSize(), backgroundImage, paint);
}

} // namespace engine
