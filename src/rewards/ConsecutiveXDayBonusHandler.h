#pragma once

#include <functional>
#include <vector>

#include "core/SingletonRegistry.h"
#include "rewards/ConsecutiveDailyRewardData.h"

namespace engine {
class Node;
}

// The consecutive-day bonus as the lobby's button and the popup queue ask it: the seconds until
// the next bonus may be collected (0 or less: it may be collected now), and its popup. No
// collection times are kept: the answer is what the host or a test sets, 0 at start.
class ConsecutiveXDayBonusHandler {
public:
    static double getBonusRemainingTimeSeconds() { return s_remainingSeconds; }
    static void setBonusRemainingTimeSeconds(double seconds) { s_remainingSeconds = seconds; }

    using DaysBonusCallback = std::function<void(int dayIndex, const std::vector<ConsecutiveDailyRewardData>&)>;
    // Answers once with the day index and the rewards granted. No bonus days are configured, so
    // nothing can be claimed and the answer comes at once with an empty list: day -1 while the
    // next bonus is not due, else 0 (no streak is recorded).
    static void showDaysBonusPopup(engine::Node* /*parent*/, const DaysBonusCallback& callback) {
        if (callback) {
            callback(s_remainingSeconds > 0.0 ? -1 : 0, {});
        }
    }

    // Start-up: only the start is recorded.
    static void initialize() {
        s_isInitialized = true;
        SingletonRegistry::remember(&destroyInstance);
    }
    static bool isInitialized() { return s_isInitialized; }
    // The return to the foreground; there is no stored claim to reload, so the returns are only
    // counted.
    static void onEnterForeground() { ++s_foregroundReloadCount; }
    static int getForegroundReloadCount() { return s_foregroundReloadCount; }
    static void destroyInstance() {
        SingletonRegistry::forget(&destroyInstance);
        s_isInitialized = false;
        s_foregroundReloadCount = 0;
    }

    ConsecutiveXDayBonusHandler() = delete;

private:
    static inline double s_remainingSeconds = 0.0;
    static inline bool s_isInitialized = false;
    static inline int s_foregroundReloadCount = 0;
};
