#pragma once

#include <cstdint>

// One purchase promotion as the views see it: whether it is time-limited, first-time and
// running, whether its store items were found in the store, and how long it has left. The
// promotion's configuration and life cycle belong to the shop; this record holds what they set.
class IAPPromoManager {
public:
    IAPPromoManager(bool isTimeLimited, bool isFirstTime, int durationMinutes);

    bool isTimeLimited() const { return m_isTimeLimited; }
    bool isFirstTime() const { return m_isFirstTime; }
    bool isActive() const { return m_isActive; }
    // Starts the promotion now (wall clock, whole seconds).
    void activate();
    void deactivate() { m_isActive = false; }

    bool m_isStoreItemsValidated = false;  // set when its store items were found in the store
    // A low-coins promotion may show at or below this balance after a losing spin.
    int64_t m_lowCoinsValue = 0;

    // 0 while not validated; else duration × 60 less the seconds since the start, never below 0.
    int64_t getPromotionRemainingTimeInSeconds() const;

private:
    bool m_isTimeLimited;
    bool m_isFirstTime;
    bool m_isActive = false;
    int m_durationMinutes;
    int64_t m_startTime = 0;  // seconds since the epoch
};
