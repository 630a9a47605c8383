#pragma once

#include <functional>
#include <string>

namespace engine {
class CustomEvent;
}

// One listener registration that its owner holds as a member, so the listener goes when the
// owner goes: the removal runs once, on remove() or on destruction, whichever comes first. A
// command that listens for events keeps its listeners this way; a command dropped from its queue
// without ever being notified is then never called back after it is gone.
//
// Removing during a dispatch is safe: the dispatcher skips a removed listener from then on.
class ListenerRegistration {
public:
    ListenerRegistration() = default;
    // `removal` undoes the registration; it is called at most once.
    explicit ListenerRegistration(std::function<void()> removal);
    ListenerRegistration(ListenerRegistration&& other) noexcept;
    // Removes the registration held so far, then takes over the other one.
    ListenerRegistration& operator=(ListenerRegistration&& other) noexcept;
    ListenerRegistration(const ListenerRegistration&) = delete;
    ListenerRegistration& operator=(const ListenerRegistration&) = delete;
    ~ListenerRegistration();

    void remove();
    bool isRegistered() const { return m_removal != nullptr; }

    // Registers `callback` for the custom event `eventName` with the engine's event dispatcher at
    // a fixed priority (not 0).
    static ListenerRegistration addCustomEventListener(const std::string& eventName,
                                                       std::function<void(engine::CustomEvent*)> callback,
                                                       int fixedPriority = 1);

private:
    std::function<void()> m_removal;
};
