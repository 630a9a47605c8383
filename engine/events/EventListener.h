/*
 * Defines the listener objects that carry callbacks and registration state for touch, keyboard and
 * custom events. The shared base lets callers read that state but change only the enabled flag;
 * the rest is writable by EventDispatcher, its friend. Subclasses fix their Type in the
 * constructor and add the callbacks for their kind of event.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/KeyCode.h"

namespace engine {

class Node;
class Touch;
class Event;
class CustomEvent;
class EventDispatcher;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isRegistered() const { return m_registered; }
    Node* getAssociatedNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }  // 0 for scene-graph listeners
    // Scene-graph listeners are paused and resumed with their node.
    bool isPaused() const { return m_paused; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    bool m_paused = false;
    // Null by default and a plain pointer: nothing in this class retains or releases the node.
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    uint64_t m_order = 0;  // registration order, for equal priorities
};

// One touch at a time per callback.
class TouchListener : public EventListener {
public:
    ENGINE_CREATE_FUNC(TouchListener);

    // Any of these callbacks may be left unset, and calling an empty std::function throws, so test
    // each one before the call.
    std::function<bool(Touch*, Event*)> onTouchBegan;  // true = claim the touch
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Read when a touch begins, so a change takes effect at the next touch.
    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }

protected:
    TouchListener() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }

private:
    bool m_swallowTouches = false;
};

// Holds no key filter: the callbacks receive the key code and must pick out the keys they want.
class KeyboardListener : public EventListener {
public:
    ENGINE_CREATE_FUNC(KeyboardListener);

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

protected:
    KeyboardListener() : EventListener(Type::Keyboard) {}
    bool init() { return true; }
};

class CustomEventListener : public EventListener {
public:
    static CustomEventListener* create(const std::string& eventName, std::function<void(CustomEvent*)> callback);
    const std::string& getEventName() const { return m_eventName; }

protected:
    CustomEventListener() : EventListener(Type::Custom) {}
    bool init(const std::string& eventName, std::function<void(CustomEvent*)> callback);

private:
    // Friendship with the base class is not inherited, so the dispatcher needs this second grant
    // to reach m_callback, which has no getter.
    friend class EventDispatcher;
    // create() builds through this template, which needs access to the protected constructor and
    // init().
    template <class U, class... A>
    friend U* createObject(A&&...);
    std::string m_eventName;
    std::function<void(CustomEvent*)> m_callback;
};

}  // namespace engine
