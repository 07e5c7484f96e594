#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrame.h"

#include <cstdint>
#include <functional>

namespace engine {

class Renderer;

/// What some content draws in its own coordinates, kept as one picture and drawn as one quad. A software
/// renderer pays for every layer of every pixel and for every draw: content that stands while it is
/// moved, scaled or turned as a whole, such as a button that pulses, then costs a single layer.
class ContentPicture {
public:
    /// Draws the content through `toWorld`, from its picture where it has stood since an earlier frame and
    /// the picture is still sharp enough; makes the picture anew where the content has changed and then
    /// stood. False, having drawn nothing, where the content is to be drawn as it is: while it changes,
    /// where the renderer makes no pictures, or where it blends with what lies below in a way that a
    /// picture of its own cannot keep.
    bool draw(Renderer& renderer, const Transform& toWorld, const std::function<void(Renderer&)>& content);

private:
    bool make(const DrawList& list, const Transform& toWorld, const Rect& visible, float viewDensity,
              float wanted);

    /// What the content drew at the last call, and since which frame; and what the picture shows.
    DrawList seen;
    std::uint64_t seenSince = 0;
    DrawList pictured;
    /// The picture's pixels to a unit of the content; 0 before it is made.
    float density = 0;
    /// The view's pixels to a unit of the world when it was made.
    float madeForView = 0;
    /// Whether GL could not make it, so that the content is drawn as it is.
    bool refused = false;
    /// The part of the content's coordinates that the picture covers.
    Rect area;
    /// None for content that draws nothing.
    SpriteFrame frame;
};

} // namespace engine
