/*
 * Stores the region before the base init runs, whose result decides whether creation succeeds.
 */
#include "engine/scene/ClippingRectNode.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create(const Rect& regionInNodeSpace) {
    return createObject<ClippingRectNode>(regionInNodeSpace);
}

bool ClippingRectNode::init(const Rect& regionInNodeSpace) {
    m_region = regionInNodeSpace;
    return Node::init();
}

}  // namespace engine
