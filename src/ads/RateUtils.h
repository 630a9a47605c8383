#pragma once

// The rate module's action: rating the game.
class RateUtils {
public:
    static constexpr const char* kRateDoneKey = "bIsRateDone";

    // Posts "rateUsDialog", records that the game was rated and opens the store page
    // ("UNIVERSAL_STORE_URL" of the configuration store).
    static void performRateAction();

    RateUtils() = delete;
};
