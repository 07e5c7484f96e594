/*
 * Turns rectangles, pictures and fans into world-space triangles, appended to one vertex list that
 * is divided into batches of equal draw state. Rectangles go through `addQuad`, which drops the
 * invisible ones; its quads and the triangles of fans then go through `addTriangles`, which picks
 * the blending and the batch. The current clip and stencil are copied into each batch's state, and
 * the clipping methods change them only around their callbacks. `begin` has to come first, since
 * it sets the clip and empties the list.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr Rect wholePicture{{0, 0}, {1, 1}};

} // namespace

void Renderer::begin(const Rect& visible, float density, std::uint64_t frameNumber) {
    list.visible = clip = visible;
    pixelsPerUnit = density;
    frame = frameNumber;
    list.vertices.clear();
    list.batches.clear();
    stencil = {};
}

void Renderer::fill(const Transform& toWorld, const Rect& rect, const Paint& paint) {
    fillGradient(toWorld, rect, paint, paint);
}

void Renderer::fillGradient(const Transform& toWorld, const Rect& rect, const Paint& top,
                            const Paint& bottom) {
    addQuad(toWorld, rect, {}, wholePicture, top, bottom);
}

void Renderer::drawPicture(const Transform& toWorld, const Rect& rect, const SpriteFrame& frame,
                           const Paint& paint) {
    if (frame)
        addQuad(toWorld, rect, frame, wholePicture, paint, paint);
}

// A picture 60 wide drawn 200 wide is cut at 0, 20, 180 and 200, so only the middle stretches.
// Drawn 30 wide, its corners shrink to 15 and the middle column has no width.
void Renderer::drawNineSlice(const Transform& toWorld, Size size, const SpriteFrame& frame,
                             const Paint& paint) {
    if (!frame)
        return;
    constexpr float third = 1.0f / 3;
    const auto cuts = [](float length, float pictureLength) {
        const float corner = std::min(pictureLength * third, length / 2);
        return std::array{0.0f, corner, length - corner, length};
    };
    const auto xs = cuts(size.width, frame.getSize().width);
    const auto ys = cuts(size.height, frame.getSize().height);
    constexpr std::array starts{0.0f, third, 2 * third};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Rect slice{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            addQuad(toWorld, slice, frame, {{starts[column], starts[row]}, {third, third}}, paint, paint);
        }
    }
}

void Renderer::drawFan(const Transform& toWorld, std::span<const Corner> corners, const SpriteFrame& frame,
                       const Paint& paint) {
    if (!frame)
        return;
    const auto vertex = [&](const Corner& corner) {
        return Vertex{toWorld.apply(corner.position), paint.color.premultiplied(),
                      frame.textureCoordinates(corner.fractions)};
    };
    // Five corners give three triangles; fewer than three corners give none.
    for (std::size_t last = 2; last < corners.size(); ++last) {
        const std::array triangle{vertex(corners[0]), vertex(corners[last - 1]), vertex(corners[last])};
        addTriangles(triangle, frame.texture, paint, false);
    }
}

void Renderer::clipToRect(const Rect& worldRect, const std::function<void()>& content) {
    // The new clip is cut from the old one, so nested clips can only shrink. When nothing is left,
    // `content` is not called at all.
    const Rect outer = std::exchange(clip, intersection(clip, worldRect));
    if (!clip.size.isEmpty())
        content();
    clip = outer;
}

void Renderer::clipToShape(const std::function<void()>& shape, float alphaThreshold,
                           const std::function<void()>& content) {
    const StencilState outer = stencil;
    // From depth 0, the shape is drawn to increment, the content at depth 1, and the shape again
    // to decrement. `shape` thus runs twice and must draw the same both times, or the stencil is
    // not restored.
    stencil = {outer.depth, StencilState::Use::Increment, alphaThreshold};
    shape();
    stencil = {outer.depth + 1};
    content();
    stencil = {outer.depth + 1, StencilState::Use::Decrement, alphaThreshold};
    shape();
    stencil = outer;
}

void Renderer::addQuad(const Transform& toWorld, const Rect& rect, const SpriteFrame& frame,
                       const Rect& fractions, const Paint& top, const Paint& bottom) {
    const bool transparent = top.color.a == 0 && bottom.color.a == 0;
    if (transparent || intersection(toWorld.apply(rect), clip).size.isEmpty())
        return;
    const auto corner = [&](float across, float up, const Paint& paint) {
        return Vertex{toWorld.apply(rect.at(across, up)), paint.color.premultiplied(),
                      frame.textureCoordinates(fractions.at(across, up))};
    };
    const Vertex lowerLeft = corner(0, 0, bottom), upperRight = corner(1, 1, top);
    const std::array vertices{lowerLeft, corner(1, 0, bottom), upperRight,
                              lowerLeft, upperRight,           corner(0, 1, top)};
    // Only an empty frame has no texture, so testing `frame` first guards the dereference.
    // `isOpaque` may have to read the picture, and is asked only when both colours are fully
    // opaque.
    const bool solid = top.color.a == 255 && bottom.color.a == 255 && (!frame || frame.texture->isOpaque());
    // Blend and program come from `top` alone; `bottom` gives only its colour.
    addTriangles(vertices, frame.texture, top, solid);
}

void Renderer::addTriangles(std::span<const Vertex> vertices, Texture* texture, const Paint& paint,
                            bool solid) {
    // Solid quads need no blending, but a program may produce alpha of its own, and a blend other
    // than the default was asked for.
    const BlendFunc blend =
        solid && !paint.program && paint.blend == BlendFunc{} ? replaceBlend : paint.blend;
    DrawState state{texture, texture ? paint.program : nullptr, blend, clip, stencil};
    // Only the last batch can grow, which keeps the drawing order: states A, B, A make three
    // batches.
    if (list.batches.empty() || list.batches.back().state != state)
        list.batches.push_back({std::move(state)});
    list.batches.back().vertexCount += static_cast<int>(vertices.size());
    list.vertices.insert(list.vertices.end(), vertices.begin(), vertices.end());
}

} // namespace engine
