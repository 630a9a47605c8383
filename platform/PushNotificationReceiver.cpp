/*
 * Keeps the state that push messages would change on the device: a tag map, a subscription flag
 * and two request counters. onMessage picks the change by method name, and the accessors copy the
 * result out under the same mutex, so they can be called while another thread delivers messages.
 */
#include "platform/PushNotificationReceiver.h"

namespace platform {

bool PushNotificationReceiver::onMessage(const CppMessage& message, const DesktopJavaPart&) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Sent with null parameters.
    if (message.method == "openSettingsApp") {
        ++m_settingsAppOpenCount;
        return true;
    }
    if (message.method == "getSystemPermissionStatus") {
        ++m_permissionStatusRequestCount;
        return true;
    }
    // Read after the two methods above have returned, because they come without a map.
    const engine::ValueMap& params = message.params.asValueMap();
    if (message.method == "_sendTags" || message.method == "_deleteTags") {
        bool add = message.method == "_sendTags";
        for (const auto& [tag, value] : params) {
            // This member travels among the tags without being one, so it is neither stored nor
            // erased.
            if (tag == "ndkIdentifier") {
                continue;
            }
            if (add) {
                m_tags[tag] = value;
            } else {
                // Deleting goes by the tag's name alone; the value sent with it is ignored.
                m_tags.erase(tag);
            }
        }
        return true;
    }
    if (message.method == "resubscribeNotifications" || message.method == "unsubscribeNotifications") {
        m_subscribed = message.method == "resubscribeNotifications";
        return true;
    }
    return false;
}

engine::ValueMap PushNotificationReceiver::tags() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tags;
}

int PushNotificationReceiver::settingsAppOpenCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settingsAppOpenCount;
}

int PushNotificationReceiver::permissionStatusRequestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_permissionStatusRequestCount;
}

bool PushNotificationReceiver::isSubscribed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_subscribed;
}

}  // namespace platform
