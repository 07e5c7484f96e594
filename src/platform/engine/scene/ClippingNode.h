#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where the stencil's alpha is above the threshold (0 to 1).
/// The stencil is placed as a child would be, and is not drawn.
class ClippingNode : public Node {
public:
    ClippingNode(Node* shape, float alphaThreshold) : stencil(shape), threshold(alphaThreshold) {}

protected:
    void drawTree(Renderer& renderer, const Transform& toWorld) override;

private:
    RefPtr<Node> stencil;
    float threshold;
};

} // namespace engine
