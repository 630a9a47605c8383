/*
 * Each method wraps its arguments in one value and sends a single named message to the Java
 * receiver; nothing is kept here and no outcome is returned to the caller.
 */
#include "services/notifications/PushNotificationManager.h"

#include "services/bridge/NDKHelper.h"

void PushNotificationManager::postTags(const engine::ValueMap& tags) {
    sendMessageWithParams("_sendTags", engine::Value(tags), kJavaReceiver);
}

// An empty list still sends the message, with an empty map.
void PushNotificationManager::deleteTags(const std::vector<std::string>& names) {
    engine::ValueMap members;
    for (const std::string& name : names) {
        members[name] = engine::Value("delete");
    }
    sendMessageWithParams("_deleteTags", engine::Value(std::move(members)), kJavaReceiver);
}

void PushNotificationManager::resubscribeNotifications() {
    sendMessageWithParams("resubscribeNotifications", engine::Value(), kJavaReceiver);
}

void PushNotificationManager::unsubscribeNotifications() {
    sendMessageWithParams("unsubscribeNotifications", engine::Value(), kJavaReceiver);
}
