#pragma once

// The consecutive-day bonus, so far as the lobby's button asks it: the seconds until the next
// bonus may be collected (0 or less: it may be collected now). The bonus itself, with its
// collection times, comes with the daily bonus; until then the answer is what the host or a
// test sets, 0 at start.
class ConsecutiveXDayBonusHandler {
public:
    static double getBonusRemainingTimeSeconds() { return s_remainingSeconds; }
    static void setBonusRemainingTimeSeconds(double seconds) { s_remainingSeconds = seconds; }

    ConsecutiveXDayBonusHandler() = delete;

private:
    static inline double s_remainingSeconds = 0.0;
};
