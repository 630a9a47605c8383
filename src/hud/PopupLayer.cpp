/*
 * Hands child changes and scene entry or exit to the base layer first, then reports them: child
 * changes as custom events, entry and exit to the context log manager.
 */
#include "hud/PopupLayer.h"

#include "engine/events/EventDispatcher.h"
#include "services/analytics/ContextLogManager.h"

void PopupLayer::addChild(engine::Node* child, int localZOrder, int tag) {
    engine::Layer::addChild(child, localZOrder, tag);
    announce(kPopupShownEvent);
}

void PopupLayer::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    engine::Layer::addChild(child, localZOrder, name);
    announce(kPopupShownEvent);
}

void PopupLayer::removeChild(engine::Node* child, bool cleanup) {
    engine::Layer::removeChild(child, cleanup);
    announce(kPopupHiddenEvent);
}

void PopupLayer::onEnter() {
    engine::Layer::onEnter();
    ContextLogManager::getInstance()->contextRunning(this, false);
}

void PopupLayer::onExit() {
    engine::Layer::onExit();
    ContextLogManager::getInstance()->contextClosed(this, false);
}

bool PopupLayer::init() { return engine::Layer::init(); }

void PopupLayer::announce(const char* eventName) {
    // Without a dispatcher the event is dropped, while the child change made before it stands.
    if (engine::EventDispatcher* dispatcher = getEventDispatcher()) {
        dispatcher->dispatchCustomEvent(eventName, this);
    }
}
