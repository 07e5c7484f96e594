#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Occlusion.h"
#include "engine/system/View.h"

#include <functional>
#include <optional>

/// Carries draw lists out with OpenGL ES 2. Engine thread only.
namespace engine::gl {

/// Whether the director's view has a context. Nothing else here may be called without one.
bool isAvailable();

/// Draws pictures without their colours. Asking for it needs no GL.
ShaderProgram* greyProgram();

/// Clears the whole surface to black and draws the list into the viewport.
void drawToView(const DrawList& list, PixelRect viewport);
/// The same for a view that last showed a list which differs from this one only in the `changed` parts of
/// the world, or anywhere when there are none: draws only what it must, and of that only what `covers`,
/// the list's own, leaves shown. Returns the boxes of the surface that it drew, in its pixels, when it drew
/// only those in place; none when the whole surface is new.
std::vector<PixelRect> redrawView(const DrawList& list, const std::vector<Rect>& changed, PixelRect viewport,
                                  bool keepsPixels, const Occlusion& covers);
/// Whether the surface holds what was drawn on it once `present` has shown that, frame after frame.
/// It presents a few black frames to find out.
bool surfaceKeepsPixels(const std::function<void()>& present);
/// What the surface shows there, before it is presented.
Image readView(PixelRect viewport);

/// Draws the list on a transparent picture of that size. Nothing, with a log line, where GL cannot give
/// it a picture of that size.
std::optional<Image> drawToImage(const DrawList& list, int width, int height);

} // namespace engine::gl
