/*
 * Applies the reminder messages of the native side to an in-memory list that stands for the
 * device's schedule. onMessage changes the list and the accessors return copies of the state; one
 * mutex covers both, so a reader on another thread sees a message applied as a whole. No reminder
 * is fired here and no delay is counted down.
 */
#include "platform/LocalNotificationReceiver.h"

#include <algorithm>

namespace platform {

bool LocalNotificationReceiver::onMessage(const CppMessage& message, const DesktopJavaPart&) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (message.method == "cancelAllLocalNotifications") {
        m_scheduled.clear();
        ++m_cancelCount;
        return true;
    }
    if (message.method != "registerNotifications") {
        return false;
    }
    auto list = message.params.asValueMap().find("notifications");
    if (list == message.params.asValueMap().end()) {
        // A message without the list still counts as handled and leaves the earlier reminders in
        // place.
        return true;
    }
    for (const engine::Value& entry : list->second.asValueVector()) {
        const engine::ValueMap& fields = entry.asValueMap();
        // Returns by value, so an absent field can read as an empty Value.
        auto read = [&fields](const char* name) {
            auto found = fields.find(name);
            return found != fields.end() ? found->second : engine::Value();
        };
        Scheduled scheduled{read("NOTIFICATION_KEY").asString(), read("NOTIFICATION_BODY").asString(),
                            read("NOTIFICATION_DELAY").asDouble(), read("NOTIFICATION_SHOULD_LOOP").asBool()};
        // Keeps keys unique: A, B, then A again leaves two entries, the new A still in first
        // place.
        auto sameKey = std::find_if(m_scheduled.begin(), m_scheduled.end(),
                                    [&scheduled](const Scheduled& other) { return other.key == scheduled.key; });
        if (sameKey != m_scheduled.end()) {
            *sameKey = std::move(scheduled);
        } else {
            m_scheduled.push_back(std::move(scheduled));
        }
    }
    return true;
}

std::vector<LocalNotificationReceiver::Scheduled> LocalNotificationReceiver::scheduled() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_scheduled;
}

int LocalNotificationReceiver::cancelCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cancelCount;
}

}  // namespace platform
