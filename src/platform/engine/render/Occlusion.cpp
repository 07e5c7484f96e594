/*
 * Finds where opaque quads hide what a draw list painted before them, so that a redraw can skip
 * it. The constructor walks the list once and keeps rectangles known to be opaque, each with the
 * first vertex of its quad, in rising vertex order. The queries rely on that order: they go from
 * the last cover back and stop at the vertex asked about. A missed cover costs only extra drawing,
 * while a wrong one would leave out something that shows.
 */
#include "engine/render/Occlusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

namespace engine {
namespace {

/// Kept off the edges of a cover, in pixels, against the rounding of a clip to pixels and of a triangle's
/// edges.
constexpr float sparePixels = 1;
/// A piece of an area left to cover splits in up to four with each cover; beyond this many, it is
/// taken as shown.
constexpr std::size_t mostPieces = 512;

// An opaque pixel hides what is below it under either blend: at full source alpha the default
// keeps none of the destination, and `replaceBlend` keeps none at any alpha. A stencil could drop
// pixels and a program could change their alpha, so neither is accepted.
bool canHide(const DrawState& state) {
    return state.stencil == StencilState{} && !state.program &&
           (state.blend == BlendFunc{} || state.blend == replaceBlend);
}

/// Where these six vertices, as `Renderer` makes a quad, paint opaque pixels, in a few rectangles of the
/// world; none unless they form an upright rectangle whose picture is laid straight on it.
std::vector<Rect> opaqueParts(std::span<const Vertex, 6> corner, Texture* texture, float pixelsPerUnit) {
    const Vertex &lowerLeft = corner[0], &lowerRight = corner[1], &upperRight = corner[2],
                 &upperLeft = corner[5];
    const auto position = [](const Vertex& v) { return v.position; };
    const auto coordinates = [](const Vertex& v) { return v.textureCoordinates; };
    const auto upright = [&](auto of) {
        return of(lowerLeft).y == of(lowerRight).y && of(lowerRight).x == of(upperRight).x &&
               of(upperLeft).y == of(upperRight).y && of(upperLeft).x == of(lowerLeft).x;
    };
    const bool opaqueCorners = std::ranges::all_of(std::array{lowerLeft, lowerRight, upperRight, upperLeft},
                                                   [](const Vertex& v) { return v.color.a == 255; });
    // The two triangles must share the diagonal from the lower left to the upper right corner. A
    // rotated or skewed quad fails the exact comparisons in `upright` and counts as no cover.
    if (!(corner[3] == lowerLeft && corner[4] == upperRight && upright(position) && opaqueCorners))
        return {};
    const Vec2 low = lowerLeft.position, high = upperRight.position;
    const Rect quad{{std::min(low.x, high.x), std::min(low.y, high.y)},
                    {std::abs(high.x - low.x), std::abs(high.y - low.y)}};
    if (!texture)
        return {quad};
    // An empty quad has to leave here, as its size is a divisor below.
    if (!upright(coordinates) || quad.size.isEmpty())
        return {};

    const Vec2 from = lowerLeft.textureCoordinates, to = upperRight.textureCoordinates;
    const Rect shown{{std::min(from.x, to.x), std::min(from.y, to.y)},
                     {std::abs(to.x - from.x), std::abs(to.y - from.y)}};
    // Without extent in the picture, `toWorld` would divide by zero.
    if (shown.size.isEmpty())
        return {};
    const auto [pixelsAcross, pixelsUp] = texture->getPixelSize();
    // Picture pixels for each pixel of the view, the greater of the two axes: 200 picture pixels
    // over 100 units at 2 pixels per unit give 1.
    const float density = std::max(shown.size.width * static_cast<float>(pixelsAcross) / quad.size.width,
                                   shown.size.height * static_cast<float>(pixelsUp) / quad.size.height) /
                          pixelsPerUnit;
    // Back from the picture to the world, along each axis, which may run either way.
    const auto toWorld = [](float coordinate, float fromCoordinate, float toCoordinate, float fromWorld,
                            float toWorld) {
        // A mirrored picture works out too: with coordinates from 0.8 to 0.2 laid over 0 to 60,
        // 0.5 lands at 0 + (-0.3 / -0.6) * 60 = 30.
        return fromWorld +
               (coordinate - fromCoordinate) / (toCoordinate - fromCoordinate) * (toWorld - fromWorld);
    };
    std::vector<Rect> parts;
    for (const Rect& area : texture->opaqueCoordinates(density)) {
        const Rect opaque = intersection(shown, area);
        if (opaque.size.isEmpty())
            continue;
        const float x1 = toWorld(opaque.left(), from.x, to.x, low.x, high.x);
        const float x2 = toWorld(opaque.right(), from.x, to.x, low.x, high.x);
        const float y1 = toWorld(opaque.bottom(), from.y, to.y, low.y, high.y);
        const float y2 = toWorld(opaque.top(), from.y, to.y, low.y, high.y);
        parts.push_back({{std::min(x1, x2), std::min(y1, y2)}, {std::abs(x2 - x1), std::abs(y2 - y1)}});
    }
    return parts;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() && b.bottom() < a.top();
}

/// What is left of `piece` outside `cover`, in up to four pieces.
void subtract(const Rect& piece, const Rect& cover, std::vector<Rect>& into) {
    if (!overlap(piece, cover)) {
        into.push_back(piece);
        return;
    }
    const float left = std::max(piece.left(), cover.left()), right = std::min(piece.right(), cover.right());
    const float bottom = std::max(piece.bottom(), cover.bottom()), top = std::min(piece.top(), cover.top());
    const auto add = [&](float fromX, float fromY, float toX, float toY) {
        if (toX > fromX && toY > fromY)
            into.push_back({{fromX, fromY}, {toX - fromX, toY - fromY}});
    };
    // The side strips take the piece's full height and the other two only the width between them,
    // so the results never overlap. From a piece of 0 to 10 each way, a cover of x 2 to 6 and y 3
    // to 12 leaves 20 + 40 + 12 = 72 of 100; the strip above is empty and dropped.
    add(piece.left(), piece.bottom(), left, piece.top());
    add(right, piece.bottom(), piece.right(), piece.top());
    add(left, piece.bottom(), right, bottom);
    add(left, top, right, piece.top());
}

} // namespace

Occlusion::Occlusion(const DrawList& list, float pixelsPerUnit) {
    // In world units, and never less than one: 0.5 pixels per unit gives 2, while 4 pixels per
    // unit still gives 1.
    const float spare = std::max(1.0f, sparePixels / pixelsPerUnit);
    std::size_t first = 0;
    for (const DrawList::Batch& batch : list.batches) {
        const std::size_t end = first + static_cast<std::size_t>(batch.vertexCount);
        for (std::size_t vertex = first; canHide(batch.state) && vertex + 6 <= end;) {
            const auto parts = opaqueParts(std::span(list.vertices).subspan(vertex).first<6>(),
                                           batch.state.texture, pixelsPerUnit);
            bool covers = false;
            for (const Rect& part : parts) {
                const Rect area = intersection(part, batch.state.clip);
                if (area.size.width > 2 * spare && area.size.height > 2 * spare) {
                    this->covers.push_back({vertex,
                                            {area.origin + Vec2{spare, spare},
                                             {area.size.width - 2 * spare, area.size.height - 2 * spare}}});
                    covers = true;
                }
            }
            // Without a cover it moves on by a single triangle, since the next quad may begin
            // after an odd number of them.
            vertex += covers ? 6 : 3;
        }
        first = end;
    }
}

std::optional<std::size_t> Occlusion::takeAway(std::vector<Rect>& pieces, std::size_t from) const {
    std::vector<Rect> next;
    // The pieces lie within the first of them, which is the whole area.
    const Rect area = pieces.front();
    for (auto cover = covers.rbegin(); cover != covers.rend() && cover->vertex >= from; ++cover) {
        if (!overlap(area, cover->area))
            continue;
        next.clear();
        for (const Rect& piece : pieces)
            subtract(piece, cover->area, next);
        std::swap(pieces, next);
        if (pieces.empty())
            return cover->vertex;
        // Gives up with the pieces still over the limit, which is how `shownParts` can tell and
        // falls back to the whole area.
        if (pieces.size() > mostPieces)
            return std::nullopt;
    }
    return std::nullopt;
}

std::vector<Rect> Occlusion::shownParts(const Rect& area, std::size_t vertex) const {
    std::vector<Rect> pieces{area};
    takeAway(pieces, vertex);
    return pieces.size() > mostPieces ? std::vector{area} : pieces;
}

std::optional<std::pair<Rect, std::size_t>> Occlusion::mostlyHiding(const Rect& area,
                                                                    std::size_t vertex) const {
    // Strictly later, unlike in `takeAway`, so that a quad asked about by its own first vertex is
    // not found to hide itself.
    for (auto cover = covers.rbegin(); cover != covers.rend() && cover->vertex > vertex; ++cover) {
        const Rect hidden = intersection(area, cover->area);
        if (2 * hidden.size.width * hidden.size.height >= area.size.width * area.size.height)
            return std::pair(hidden, cover->vertex);
    }
    return std::nullopt;
}

std::size_t Occlusion::firstShownIn(const Rect& area) const {
    std::vector<Rect> pieces{area};
    // Falls back to the start of the list when part of the area stays uncovered or the search gave
    // up.
    return takeAway(pieces, 0).value_or(0);
}

} // namespace engine
