/*
 * Draws nodes once into a picture in memory, and makes from it both a texture for sprites and, on
 * request, a file. `init` has to succeed before `saveToFile`, which writes the kept pixels and
 * needs no GL.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace engine {

bool RenderTexture::init(Size size, const std::vector<Node*>& nodes) {
    const Size pixels = size * filePixelsPerUnit;
    if (!(std::min(pixels.width, pixels.height) >= 1 &&
          std::max(pixels.width, pixels.height) <= Image::maxSide))
        return false;

    Renderer renderer;
    renderer.begin({{}, size});
    for (Node* node : nodes)
        node->visit(renderer, {});

    // Fractions are cut off, so 10.6 pixels become 10; the check above ensures at least 1.
    const int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
    std::optional<Image> drawn =
        gl::isAvailable() ? gl::drawToImage(renderer.getDrawList(), width, height) : Image(width, height);
    if (!drawn)
        return false;
    // Members change only from here on, so a failed call leaves the former picture in place.
    image = std::move(*drawn);
    frame = {makeOwned<Texture>(image, filePixelsPerUnit)};
    return true;
}

bool RenderTexture::saveToFile(std::string_view fileName, const SaveCallback& onSaved) {
    const std::string path = files::getWritablePath() + std::string(fileName);
    if (!image.save(path)) {
        warn("Cannot save the picture %s", path.c_str());
        return false;
    }
    if (onSaved)
        onSaved(this, path);
    return true;
}

} // namespace engine
