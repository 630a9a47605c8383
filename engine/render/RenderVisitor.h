#pragma once

#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

class Node;
class Texture;

struct RenderState {
    AffineTransform nodeToWorld;
    uint8_t opacity = 255;     // displayed opacity
    Color3B color;             // displayed colour
};

// Receives the running tree once per frame, in draw order. Headless the default wants no
// frames, so the walk costs nothing; a renderer switches on node types in visitNode.
class RenderVisitor {
public:
    virtual ~RenderVisitor();
    virtual bool wantsFrames() const { return false; }
    virtual void beginFrame(const Size& /*winSize*/) {}
    virtual void visitNode(const Node& /*node*/, const RenderState& /*state*/) {}
    // Brackets the children of a node that clips them (ClippingNode, ClippingRectNode, clipping layouts).
    virtual void beginClip(const Node& /*clipper*/, const RenderState& /*state*/) {}
    virtual void endClip(const Node& /*clipper*/) {}
    virtual void endFrame() {}
    // A RenderTexture asks for a subtree to be drawn into its texture.
    virtual void renderToTexture(Node& /*root*/, Texture& /*target*/) {}
};

}  // namespace engine
