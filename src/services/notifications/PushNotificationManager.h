#pragma once

#include <string>
#include <vector>

#include "engine/services/Value.h"

// Steers the push subscription that the Java part runs: tags that the push service can target,
// and switching the subscription off and on. No state; main thread.
class PushNotificationManager {
public:
    static constexpr const char* kJavaReceiver = "ndk-receiver-pushmanager";

    // "_sendTags" with the tag map itself (the callers put texts in it).
    static void postTags(const engine::ValueMap& tags);
    // "_deleteTags" with one member per tag name, each "delete"; a name given twice is sent once.
    static void deleteTags(const std::vector<std::string>& names);
    static void resubscribeNotifications();
    static void unsubscribeNotifications();
};
