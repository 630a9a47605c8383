#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Node.h"

// Listener steps shared by the screens that keep their own retained reference to a listener,
// so that they can unregister it whenever they go, also after their node was cleaned up.
struct ListenerHelpers {
    // Takes `listener` (which may be null) off the dispatcher of `owner`, if it still has one,
    // drops the retained reference and nulls the pointer.
    template <class L>
    static void unregister(const engine::Node& owner, L*& listener) {
        if (listener == nullptr) {
            return;
        }
        if (engine::EventDispatcher* dispatcher = owner.getEventDispatcher()) {
            dispatcher->removeEventListener(listener);
        }
        listener->release();
        listener = nullptr;
    }

    // A keyboard listener, retained for the caller, that hands released keys to
    // `owner->onKeyReleased` and is registered on `dispatcher` with the scene-graph priority
    // of `owner`.
    template <class Owner>
    static engine::KeyboardListener* registerBackKeyListener(engine::EventDispatcher& dispatcher, Owner* owner) {
        engine::KeyboardListener* listener = engine::KeyboardListener::create();
        listener->onKeyReleased = [owner](engine::KeyCode key, engine::Event* event) {
            owner->onKeyReleased(key, event);
        };
        listener->retain();
        dispatcher.addEventListenerWithSceneGraphPriority(listener, owner);
        return listener;
    }

    // A one-touch listener, retained for the caller, that swallows the touches `owner->onTouchBegan`
    // accepts, registered on `dispatcher` with the scene-graph priority of `owner`.
    template <class Owner>
    static engine::TouchListener* registerSwallowingTouchListener(engine::EventDispatcher& dispatcher, Owner* owner) {
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [owner](engine::Touch* touch, engine::Event* event) {
            return owner->onTouchBegan(touch, event);
        };
        listener->retain();
        dispatcher.addEventListenerWithSceneGraphPriority(listener, owner);
        return listener;
    }
};
