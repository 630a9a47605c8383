#pragma once

// The time source and the per-minute chance of the simulated jackpots. The jackpots run on the
// device clock alone (there is no server), so a clock set forward or back moves them too.
class JackpotUtils {
public:
    // The wall clock in whole seconds since the epoch.
    static double getCurrentTimeInSeconds();
    // D(p, n) = p + p^2 + ... + p^(n + 1), summed in float over double terms in that order, so
    // that every device reaches the same value. D(p, 0) = p and D grows with n. Once a term no
    // longer changes the float sum no later one can, and the sum is final: the loop ends there.
    static float getDistributionValueForMinute(float probability, int minute);
    // One draw of the C library's lrand48 scaled into [0, 1) in float.
    static float drawUnitFraction();

    JackpotUtils() = delete;
};
