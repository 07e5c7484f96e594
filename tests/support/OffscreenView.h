#pragma once

#include "engine/system/View.h"

namespace test {

/// A 576 x 1024 view, one pixel to the design unit, that needs no display. It has no GL until asked.
class OffscreenView : public engine::View {
public:
    static constexpr int width = 576;
    static constexpr int height = 1024;

    /// Ends the process, saying why, when GL is not to be had. The context lasts as long as the process.
    static void openContext();

    engine::PixelRect getViewport() const override { return {0, 0, width, height}; }
    float getAspectRatio() const override { return float{width} / height; }
    bool hasContext() const override;
};

} // namespace test
