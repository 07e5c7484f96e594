#pragma once

#include "engine/system/View.h"

#include <memory>
#include <vector>

struct SDL_Window;

namespace host {

/// Shows boxes of a window's back buffer without swapping it, where its GL context offers that
/// (GLX_MESA_copy_sub_buffer): a frame that changed in a few boxes then costs the window system only
/// those, and the back buffer keeps the whole frame for the next one to change in place.
class SubBufferCopy {
public:
    /// Null where the window's context is not GLX's or its display lacks the extension.
    static std::unique_ptr<SubBufferCopy> find(SDL_Window* window);

    /// Shows these boxes of the back buffer, in the surface's pixels from its lower left corner. It does
    /// not wait for the screen.
    void copy(const std::vector<engine::PixelRect>& areas) const;

private:
    using CopyFunction = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

    SubBufferCopy(CopyFunction function, void* onDisplay, unsigned long ofWindow)
        : copyArea(function), display(onDisplay), drawable(ofWindow) {}

    CopyFunction copyArea;
    void* display;
    unsigned long drawable;
};

} // namespace host
