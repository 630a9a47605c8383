#pragma once

#include <string>

// The rate prompt's stored counters, each write flushed at once, and its action: rating the
// game. Static only; main thread.
class RateUtils {
public:
    static constexpr const char* kRateTimeKey = "Rate_Time_";  // start of the waiting period, epoch seconds
    static constexpr const char* kSessionCountKey = "nSessionCount";  // launches since the version changed
    static constexpr const char* kRateDoneKey = "bIsRateDone";
    static constexpr const char* kLastSessionVersionKey = "nLastSessionVersion";
    static constexpr const char* kRatePopupDisplayedKey = "bHasRatePopupDisplayed";

    // True when the prompt may not show in this launch: the rules said so, or it was shown.
    // A new launch (a new rate module) starts with false.
    static bool isRatePopupScheduled;

    static void setRateTime();  // now, in whole seconds
    static int getRateTime();
    // Seconds from `start` to now (elapsed, not left).
    static double getResultTimeLeft(int start);
    static int getSessionsCount();
    static void setSessionsCount(int count);
    static bool getIsGameRatingDone();
    static void setIsGameRatingDone(bool done);
    static std::string getLastSessionVersion();
    static void setLastSessionVersion(const std::string& version);
    static bool getHasRatePopupDisplayed();
    static void setHasRatePopupDisplayed(bool displayed);

    // Posts "rateUsDialog", records that the game was rated and opens the store page
    // ("UNIVERSAL_STORE_URL" of the configuration store; an address of a refused kind stays shut).
    static void performRateAction();

    RateUtils() = delete;
};
