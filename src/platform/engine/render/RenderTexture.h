#pragma once

#include "engine/render/SpriteFrame.h"

#include <functional>
#include <string>

namespace engine {

class Node;

/// A picture of nodes, drawn once, outside any scene.
class RenderTexture : public Ref {
public:
    using SaveCallback = std::function<void(RenderTexture*, const std::string& path)>;

    /// Draws the nodes, in order, on a transparent area from (0, 0) to `size`; the result is upright.
    /// Without GL it stays transparent. False when the size is empty or too large, also where GL cannot
    /// give it a picture of that size.
    bool init(Size size, const std::vector<Node*>& nodes);

    const SpriteFrame& getSpriteFrame() const { return frame; }

    /// Saves it in the writable folder, as JPEG when the name ends in ".jpg" and else as PNG, and then
    /// calls `onSaved`, if set. False, with a log line and no call, when the file cannot be written.
    bool saveToFile(std::string_view fileName, const SaveCallback& onSaved = {});

private:
    Image image;
    SpriteFrame frame;
};

} // namespace engine
