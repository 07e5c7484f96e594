/*
 * Draws the node's tree only where its stencil node shows above the threshold, and nothing without
 * a stencil.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

void ClippingNode::drawTree(Renderer& renderer, const Transform& toWorld) {
    if (stencil) {
        renderer.clipToShape([&] { stencil->visit(renderer, toWorld); }, threshold,
                             [&] { Node::drawTree(renderer, toWorld); });
    }
}

} // namespace engine
