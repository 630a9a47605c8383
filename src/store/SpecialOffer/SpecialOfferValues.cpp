/*
 * Holds one multiplier and one duration, testing each value before storing it. A
 * default-constructed record has multiplier 0, which `setMultiplier` itself would refuse, so it
 * needs setting before use.
 */
#include "store/SpecialOffer/SpecialOfferValues.h"

#include "core/ConfigRule.h"

SpecialOfferValues::SpecialOfferValues(int32_t multiplier, int64_t timeInMinutes) {
    setMultiplier(multiplier);
    setTimeInMinutes(timeInMinutes);
}

void SpecialOfferValues::setMultiplier(int32_t multiplier) {
    CONFIG_RULE(multiplier >= 1, "multiplier should be greater than zero.");
    m_multiplier = multiplier;
}

void SpecialOfferValues::setTimeInMinutes(int64_t timeInMinutes) {
    CONFIG_RULE(timeInMinutes >= 0, "timeInMinutes should be positive");
    m_timeInMinutes = timeInMinutes;
}
