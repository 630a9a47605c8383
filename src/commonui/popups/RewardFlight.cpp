/*
 * Turns a node's position into world space and sends it out as the start of a reward flight.
 */
#include "commonui/popups/RewardFlight.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"

void RewardFlight::dispatchFrom(IconFlyAnimationEvent::AnimationType type, const engine::Node* from) {
    const engine::Node* parent = from->getParent();
    const engine::Vec2 start = parent != nullptr ? parent->toWorldSpace(from->getPosition()) : from->getPosition();
    // Lives on the stack, so listeners may use the pointer only during the dispatch.
    IconFlyAnimationEvent event(type, start);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(IconFlyAnimationEvent::kEventName,
                                                                               &event);
}
