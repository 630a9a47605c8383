#pragma once

#include <cstdint>

// A second random source, separate from RandomNumberGenerator: its own MT19937 (one per thread),
// seeded on first use with a device seed (RandomNumberGenerator::getDeviceSeed) unless seeded
// before. Its draws never disturb the spin engine's main sequence.
class NumberUtils {
public:
    // min + (max - min) * u with u uniform in [0, 1), truncated toward zero: for
    // 0 <= min < max a value from min to max - 1 (max itself never comes), min when both are
    // equal. One engine draw per call.
    template <typename T>
    static T getRandomNumber(T min, T max);

    // Restart this source's sequence from a known seed, or from a fresh "/dev/urandom" value.
    static void seed(uint32_t value);
    static void seedFromDevice();
};

template <>
int NumberUtils::getRandomNumber<int>(int min, int max);
