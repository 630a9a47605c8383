#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/services/Value.h"

// The social module's app-event forwarding: analytics events logged as Facebook app events by
// the Java part (receiver "ndk-receiver-module-Facebook").
class FacebookHandler {
public:
    static constexpr const char* kJavaReceiver = "ndk-receiver-module-Facebook";

    // Business events whose "event_name" is one of the eight business event names go out as
    // the matching app-event method with the whole map; any other name sends nothing.
    static void postBusinessEvent(std::unordered_map<std::string, engine::Value>& params);
    // "logCustomEvent" with {"event_name": name, "event_value": value}.
    static void postCustomEvent(const std::string& name, const std::string& value);
    // "postCustomEvent" with {"event_name": name, "event_params": the pairs as strings}.
    static void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params);

    // Makes the analytics entry point forward its app events here (the social login module
    // does this when it loads; tests that expect app events do it too).
    static void forwardAnalyticsAppEvents();
};
