#pragma once

// The rate module's actions. So far only the rate action itself; the prompt's timing and its
// stored counters come with the rate prompt.
class RateUtils {
public:
    static constexpr const char* kRateDoneKey = "bIsRateDone";

    // Posts "rateUsDialog", records that the game was rated and opens the store page
    // ("UNIVERSAL_STORE_URL" of the configuration store).
    static void performRateAction();

    RateUtils() = delete;
};
