#pragma once

#include <cstdint>

// The rate prompt's rules from the "M_Rate" row of this platform: launches needed before the
// first prompt ("Session") and days between two prompts ("DaysWait"). Both 0 without a table.
struct RateData {
    int32_t m_sessionsRequired = 0;
    int32_t m_daysWait = 0;
};
