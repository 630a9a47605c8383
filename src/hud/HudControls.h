#pragma once

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/TouchEventType.h"

// The small steps every HUD control repeats: a button acts on the release inside it, optional
// scene nodes are shown or hidden when present, and presses become app-wide custom events.
namespace hudcontrols {

inline bool isEnded(engine::ui::TouchEventType type) { return type == engine::ui::TouchEventType::Ended; }

inline void showNode(engine::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

inline void dispatch(const char* eventName) {
    if (engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher()) {
        dispatcher->dispatchCustomEvent(eventName);
    }
}

}  // namespace hudcontrols
