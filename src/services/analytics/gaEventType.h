#pragma once

#include <cstdint>

// The GameAnalytics event categories, in the order of GameAnalyticsHandler::m_GAEvents.
enum gaEventType : uint8_t {
    GA_EVENT_USER = 0,          // session start
    GA_EVENT_SESSION_END = 1,
    GA_EVENT_BUSINESS = 2,
    GA_EVENT_PROGRESSION = 3,
    GA_EVENT_RESOURCE = 4,
    GA_EVENT_DESIGN = 5,        // custom events
    GA_EVENT_TROUBLESHOOTING = 6,
    GA_EVENT_ERROR = 7,
    GA_EVENT_COUNT = 8
};
