#pragma once

#include <string>
#include <vector>

// The free-spins gift as one platform entry of the gift table configures it. Every value comes
// from the entry with the engine's conversions, so a missing key reads as false, 0 or empty.
struct FreeSpinsConfig {
    static constexpr const char* kPlatformField = "Platform";
    static constexpr const char* kIncentivisedField = "Incentivised";
    static constexpr const char* kIncentiveOverrideField = "IncentOverride";
    static constexpr const char* kMultiplierField = "Multiplier";
    static constexpr const char* kMaxSessionsField = "MaxSessions";
    static constexpr const char* kMaxDailyField = "MaxDaily";
    static constexpr const char* kNotificationsEnabledField = "NotificationsEnabled";
    static constexpr const char* kNotificationTimerField = "NotificationTimer";
    static constexpr const char* kExternalTriggerField = "ExternalTrigger";
    // The reminder texts: this prefix followed by 1 to kNotificationTextCount.
    static constexpr const char* kNotificationTextPrefix = "FREESPINS/NOTIFICATIONS/KEY";
    static constexpr int kNotificationTextCount = 5;

    std::string platform;
    bool incentivised = false;
    int incentiveOverride = 0;
    bool multiplier = false;  // kept; nothing depends on it
    int maxSessions = 0;
    int maxDaily = 0;
    bool notificationsEnabled = false;
    int notificationTimer = 0;  // seconds
    std::string externalTrigger;  // handed on unchanged
    std::vector<std::string> notificationTexts;
};
