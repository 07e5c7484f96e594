#pragma once

#include "engine/core/Geometry.h"
#include "engine/system/View.h"
#include "host/LoopSeams.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace host {

class SubBufferCopy;

/// The largest 9:16 rectangle in the middle of a surface of that size.
engine::PixelRect fitView(int width, int height);

/// The game's window with its GL context, which is current on the thread that opened it.
class Window : public engine::View, public LoopWindow {
public:
    /// Null, with a sentence in `error`, when there is no display or no OpenGL ES 2.
    static std::unique_ptr<Window> open(const engine::ContextAttributes& attributes, std::string& error);
    ~Window() override;

    engine::PixelRect getViewport() const override;
    float getAspectRatio() const override;
    bool hasContext() const override { return context != nullptr; }
    bool keepsPixels() const override { return keeps; }

    engine::Vec2 toViewFractions(int x, int y) const override;
    bool isMinimised() const override;

    void setIcon(const std::string& file);
    /// Shows the frame drawn: only the `redrawn` boxes, in the surface's pixels, where the window system can
    /// show a part of it; else, or with none, the whole.
    void present(const std::vector<engine::PixelRect>& redrawn = {}) override;
    /// For a window that may have lost its pixels or changed its size: shows the last frame again, whole,
    /// so that the GL driver, which looks at the window anew only when it swaps, draws the next frame at the
    /// window's present size.
    void refresh() override;
    void raise() override;
    void hide();

private:
    Window() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool keeps = false;
    std::unique_ptr<SubBufferCopy> subBuffer;
};

} // namespace host
