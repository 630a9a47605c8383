#pragma once

#include "engine/editor/Timeline.h"
#include "engine/scene/Node.h"

namespace meterui {

// A nested editor scene carries its own timeline as its running action, tagged with the node's tag.
inline engine::Timeline* nestedTimeline(const engine::Node* node) {
    return dynamic_cast<engine::Timeline*>(node->getActionByTag(node->getTag()));
}

}  // namespace meterui
