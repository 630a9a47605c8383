/*
 * Builds custom-event listeners: create() hands its arguments to init(), which stores the name and
 * callback.
 */
#include "engine/events/EventListener.h"

namespace engine {

CustomEventListener* CustomEventListener::create(const std::string& eventName,
                                                 std::function<void(CustomEvent*)> callback) {
    return createObject<CustomEventListener>(eventName, std::move(callback));
}

bool CustomEventListener::init(const std::string& eventName, std::function<void(CustomEvent*)> callback) {
    // An empty name is refused before either field is written, so both keep their initial values.
    if (eventName.empty()) {
        return false;
    }
    m_eventName = eventName;
    m_callback = std::move(callback);
    return true;
}

}  // namespace engine
