#pragma once

#include <string>

// The device and session values that every GameAnalytics request carries.
struct GameAnalyticsRequestParams {
    static constexpr const char* kSessionNumberKey = "GA_SESSION_NO";

    std::string platform;
    int v = 2;
    std::string sdkVersion;
    std::string osVersion;  // platform, a space, the device's OS version
    std::string sessionId;  // empty until the first session starts
    std::string device;
    std::string manufacturer;
    int sessionNumber = 1;  // the stored "GA_SESSION_NO" plus one

    GameAnalyticsRequestParams();

    // Everything but the session id, read again from the device and the key-value store.
    void initialize();
};
