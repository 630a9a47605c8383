#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/services/Value.h"
#include "services/analytics/IAppEventForwarder.h"

// The analytics events that the Java part logs as Facebook app events: business events whose
// name has an app-event method go out as that method with the whole map, custom events as they
// are. Holds nothing; every message goes to the social module's receiver.
class FacebookAnalyticsManager : public IAppEventForwarder {
public:
    FacebookAnalyticsManager() = default;
    ~FacebookAnalyticsManager() override = default;
    FacebookAnalyticsManager(const FacebookAnalyticsManager&) = delete;
    FacebookAnalyticsManager& operator=(const FacebookAnalyticsManager&) = delete;

    // A missing "event_name", or one without an app-event method, sends nothing.
    void postBusinessEvent(std::unordered_map<std::string, engine::Value>& params) override;
    // "logCustomEvent" with {"event_name": name, "event_value": value}.
    void postCustomEvent(const std::string& name, const std::string& value) override;
    // "postCustomEvent" with {"event_name": name, "event_params": the pairs as strings}.
    void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) override;
    // Error events are not app events: nothing is sent.
    void postErrorEvent(const std::map<std::string, std::string>& params);
};
