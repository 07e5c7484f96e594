#pragma once

namespace engine {

/// A rectangle of a drawing surface, from its lower left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// The bits that the GL context must have.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
};

/// Where the engine draws; the host makes it.
class View {
public:
    virtual ~View() = default;

    /// The part of the surface that shows the scene. The rest is filled with black bars.
    virtual PixelRect getViewport() const = 0;
    /// Width over height. It never changes, whereas the viewport's sides are rounded to pixels.
    virtual float getAspectRatio() const = 0;
    /// Whether an OpenGL ES 2 context is current on the engine thread.
    virtual bool hasContext() const = 0;
    /// Whether the surface still holds a frame once that is presented, so that the next frame may redraw
    /// a part of it there.
    virtual bool keepsPixels() const { return false; }
};

} // namespace engine
