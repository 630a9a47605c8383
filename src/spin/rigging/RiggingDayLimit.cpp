/*
 * Stores one day limit after checking its numbers; a limit of 0 sessions and chances of exactly 0
 * and 100 are accepted.
 */
#include "spin/rigging/RiggingDayLimit.h"

#include "engine/base/Assert.h"

RiggingDayLimit::RiggingDayLimit(const RiggingRange& range, int maxSessionsPerDay, int probability)
    : m_range(range), m_maxSessionsPerDay(maxSessionsPerDay), m_probability(probability) {
    GAME_ASSERT(m_maxSessionsPerDay >= 0, "maxSessionsPerDay should be >= 0");
    GAME_ASSERT(m_probability >= 0 && m_probability <= 100, "probability should be from 0 to 100");
}
