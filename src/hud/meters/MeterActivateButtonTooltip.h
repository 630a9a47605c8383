#pragma once

#include "hud/meters/MeterTooltipBase.h"

namespace engine {
class Node;
}

// The bubble beside the activate button that invites the player to press it. Its node is a nested
// scene with its own timeline; a meter scene without that node has no such bubble.
class MeterActivateButtonTooltip : public MeterTooltipBase {
public:
    void init(engine::Node* tooltipNode);
};
