#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Node;
class RenderVisitor;

// One frame: when the visitor wants frames, beginFrame(winSize), every visible node of the tree
// in draw order, endFrame(). Does nothing for a null root or a visitor that wants no frames.
void renderFrame(RenderVisitor& visitor, Node* root, const Size& winSize);

// Visits a subtree in draw order without beginFrame/endFrame (render textures, renderers);
// `parentToWorld` places the subtree's root.
void visitTree(RenderVisitor& visitor, Node& root, const AffineTransform& parentToWorld = AffineTransform());

// Every node of the tree (visible or not) in draw order: children with local z < 0 (by z, then
// child order), the node, the other children (by z, then child order); then nodes with a non-zero
// global z are moved by global z (ascending, stable). Event dispatch uses the reverse of this order.
void collectDrawOrder(Node& root, std::vector<Node*>& out);

}  // namespace engine
