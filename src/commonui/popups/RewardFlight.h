#pragma once

#include "commonui/IconFlyAnimationEvent.h"

namespace engine {
class Node;
}

// Asks the reward animations for a coin or gem flight that starts at a node of a popup: the
// "IconFlyAnimationEvent" custom event, dispatched synchronously on the director's dispatcher.
class RewardFlight {
public:
    // The flight starts at `from`'s position in world space (its parent's space converted).
    static void dispatchFrom(IconFlyAnimationEvent::AnimationType type, const engine::Node* from);
};
