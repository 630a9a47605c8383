#pragma once

#include <map>
#include <string>
#include <vector>

// The analytics entry point, as far as the platform services need it so far: error events and
// the crash-report service's custom log lines and keys.
//
// Error events belong to the GameAnalytics client, which does not exist yet: until it does,
// they are kept in a list that tests read (getPostedErrorEvents); nothing is sent anywhere.
// Crash-report lines and keys go to the Java part at once, receiver "ndk-receiver-analytics-module".
// Main thread only.
class AnalyticsHandler {
public:
    static constexpr const char* kJavaReceiver = "ndk-receiver-analytics-module";

    struct ErrorEvent {
        std::map<std::string, std::string> fields;
        bool sendNow = false;
    };

    static AnalyticsHandler* getInstance();  // created on first use
    static void destroyInstance();

    static void postErrorEvent(const std::map<std::string, std::string>& fields, bool sendNow);
    // "_postCrashlyticsCustomLog" with {"message": message}.
    static void postCrashlyticsCustomLog(const std::string& message);
    // "_setCrashlyticsCustomKey" with {"key": key, "value": value}.
    static void setCrashlyticsCustomKey(const std::string& key, const std::string& value);

    const std::vector<ErrorEvent>& getPostedErrorEvents() const { return m_errorEvents; }
    void clearPostedErrorEvents() { m_errorEvents.clear(); }

private:
    AnalyticsHandler() = default;

    std::vector<ErrorEvent> m_errorEvents;
};
