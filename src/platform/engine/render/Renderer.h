#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Paint.h"
#include "engine/render/SpriteFrame.h"

#include <cstdint>
#include <functional>
#include <span>

namespace engine {

/// What nodes draw with. It gathers their shapes into batches, and touches no GL itself.
/// Shapes are given in a node's coordinates, with that node's transform to the world.
class Renderer {
public:
    /// A corner of a shape, with the point of the picture that it shows, as fractions from the lower left.
    struct Corner {
        Vec2 position;
        Vec2 fractions;
    };

    /// Starts a new list; shapes wholly outside `visible` will be left out. A target of known density,
    /// in pixels to a unit, lets content be drawn from pictures of it (`ContentPicture`); `frame` counts
    /// the frames of the game, so that the lists of one frame come out alike however often it is batched.
    void begin(const Rect& visible, float pixelsPerUnit = 0, std::uint64_t frame = 0);
    const DrawList& getDrawList() const { return list; }
    /// The target's pixels to a unit; 0 where content is to be drawn as it is.
    float getPixelsPerUnit() const { return pixelsPerUnit; }
    std::uint64_t getFrame() const { return frame; }
    /// The part of the world that can still be drawn to.
    Rect getClipRect() const { return clip; }

    void fill(const Transform& toWorld, const Rect& rect, const Paint& paint);
    void fillGradient(const Transform& toWorld, const Rect& rect, const Paint& top, const Paint& bottom);
    /// A negative width or height mirrors the picture.
    void drawPicture(const Transform& toWorld, const Rect& rect, const SpriteFrame& frame,
                     const Paint& paint);
    /// Corners are a third of the picture each way, and shrink only when `size` cannot hold two.
    void drawNineSlice(const Transform& toWorld, Size size, const SpriteFrame& frame, const Paint& paint);
    /// Triangles around the first corner.
    void drawFan(const Transform& toWorld, std::span<const Corner> corners, const SpriteFrame& frame,
                 const Paint& paint);

    /// What `content` draws shows only inside `worldRect`.
    void clipToRect(const Rect& worldRect, const std::function<void()>& content);
    /// What `content` draws shows only where the alpha of what `shape` draws is above the threshold.
    void clipToShape(const std::function<void()>& shape, float alphaThreshold,
                     const std::function<void()>& content);

private:
    void addQuad(const Transform& toWorld, const Rect& rect, const SpriteFrame& frame, const Rect& fractions,
                 const Paint& top, const Paint& bottom);
    void addTriangles(std::span<const Vertex> vertices, Texture* texture, const Paint& paint, bool solid);

    DrawList list;
    float pixelsPerUnit = 0;
    std::uint64_t frame = 0;
    Rect clip;
    StencilState stencil;
};

} // namespace engine
