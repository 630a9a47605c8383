#pragma once

#include "spin/rigging/RiggingRange.h"

// For the days since installation in `range`: how many sessions of a 24-hour window may be
// rigged and the per-spin chance (percent) that a spin is.
class RiggingDayLimit {
public:
    // maxSessionsPerDay >= 0, probability 0 to 100.
    RiggingDayLimit(const RiggingRange& range, int maxSessionsPerDay, int probability);

    const RiggingRange& getRange() const { return m_range; }
    int getMaxSessionsPerDay() const { return m_maxSessionsPerDay; }
    int getProbability() const { return m_probability; }

private:
    RiggingRange m_range;
    int m_maxSessionsPerDay;
    int m_probability;
};
