#pragma once

#include <string>

#include "engine/events/KeyCode.h"

namespace engine {

class Node;
class Touch;
class EventDispatcher;

// Events live on the stack of whoever dispatches them; dispatch is synchronous.
class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Type getType() const { return m_type; }
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the scene-graph listener being called; null for fixed-priority listeners.
    Node* getCurrentTarget() const { return m_currentTarget; }

protected:
    explicit Event(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

class TouchEvent : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    TouchEvent(Phase phase, Touch* touch) : Event(Type::Touch), m_phase(phase), m_touch(touch) {}
    Phase getPhase() const { return m_phase; }
    Touch* getTouch() const { return m_touch; }

private:
    Phase m_phase;
    Touch* m_touch;
};

class KeyboardEvent : public Event {
public:
    KeyboardEvent(KeyCode code, bool pressed) : Event(Type::Keyboard), m_code(code), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_code; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_code;
    bool m_pressed;
};

class CustomEvent : public Event {
public:
    explicit CustomEvent(std::string name, void* userData = nullptr)
        : Event(Type::Custom), m_ownedName(std::move(name)), m_name(&m_ownedName), m_userData(userData) {}

    const std::string& getEventName() const { return *m_name; }
    // Passed through untouched: a pointer valid during the dispatch, or a small integer.
    void* getUserData() const { return m_userData; }
    void setUserData(void* userData) { m_userData = userData; }

private:
    friend class EventDispatcher;
    // The dispatcher's own events refer to the caller's name instead of copying it.
    struct BorrowName {};
    CustomEvent(BorrowName, const std::string& name, void* userData)
        : Event(Type::Custom), m_name(&name), m_userData(userData) {}

    std::string m_ownedName;
    const std::string* m_name;
    void* m_userData;
};

}  // namespace engine
