#include "commands/ListenerRegistration.h"

#include <utility>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

ListenerRegistration::ListenerRegistration(std::function<void()> removal) : m_removal(std::move(removal)) {}

ListenerRegistration::ListenerRegistration(ListenerRegistration&& other) noexcept
    : m_removal(std::exchange(other.m_removal, nullptr)) {}

ListenerRegistration& ListenerRegistration::operator=(ListenerRegistration&& other) noexcept {
    if (this != &other) {
        remove();
        m_removal = std::exchange(other.m_removal, nullptr);
    }
    return *this;
}

ListenerRegistration::~ListenerRegistration() { remove(); }

void ListenerRegistration::remove() {
    // Cleared before the call, so a removal that leads back here does nothing.
    std::function<void()> removal = std::exchange(m_removal, nullptr);
    if (removal != nullptr) {
        removal();
    }
}

ListenerRegistration ListenerRegistration::addCustomEventListener(const std::string& eventName,
                                                                  std::function<void(engine::CustomEvent*)> callback,
                                                                  int fixedPriority) {
    engine::RefPtr<engine::EventListener> listener = engine::CustomEventListener::create(eventName, std::move(callback));
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener.get(),
                                                                                             fixedPriority);
    // The listener is held until the removal, so the pointer handed to the dispatcher stays
    // valid even when someone else removed the listener first; removing an unknown listener
    // is ignored. Without a director (engine shut down) there is nothing left to remove from.
    return ListenerRegistration([listener] {
        if (engine::Director::hasInstance()) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        }
    });
}
