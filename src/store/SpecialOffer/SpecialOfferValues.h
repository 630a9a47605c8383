#pragma once

#include <cstdint>

// What one activation method of a special offer gives: the factor in force while the offer runs
// and how many minutes it runs. The setters hold the configuration's rules, so a record built
// from a table is always usable.
class SpecialOfferValues {
public:
    SpecialOfferValues() = default;
    // Through both setters, with their rules.
    SpecialOfferValues(int32_t multiplier, int64_t timeInMinutes);

    // Above 0: "multiplier should be greater than zero."
    void setMultiplier(int32_t multiplier);
    // Never negative; 0 is accepted here and refused by the offers table where it matters.
    void setTimeInMinutes(int64_t timeInMinutes);
    int32_t getMultiplier() const { return m_multiplier; }
    int64_t getTimeInMinutes() const { return m_timeInMinutes; }

    int32_t m_multiplier = 0;
    int64_t m_timeInMinutes = 0;
};
