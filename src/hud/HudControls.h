#pragma once

#include <string>

#include "commonui/CommonModuleUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/TouchEventType.h"
#include "engine/ui/Widget.h"

// The small steps every HUD control repeats: scene nodes found by name below a node or as its
// child, a button acting on the release inside it and greyed while disabled, optional scene nodes
// shown or hidden when present, and presses posted as app-wide custom events.
namespace hudcontrols {

// The tint of a disabled HUD button.
inline const engine::Color3B kDisabledGrey(192, 192, 192);

template <class T>
T* below(const engine::Node* parent, const std::string& name) {
    return UIChildCaster::findChildByNameRecursively<T>(parent, name);
}

template <class T>
T* direct(const engine::Node* parent, const std::string& name) {
    return UIChildCaster::getChildByName<T>(parent, name);
}

inline void setEnabled(engine::ui::Widget* widget, bool enabled) {
    if (widget != nullptr) {
        CommonModuleUtils::setEnabled(widget, enabled, kDisabledGrey);
    }
}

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
