#pragma once

#include <cstdint>

class IRandomDrawRecorder;

// The process-wide random source of the spin engine: one MT19937 seeded once, when the library
// loads, with a 32-bit value from "/dev/urandom". Every random decision of a spin draws from it,
// so a fixed seed (tests, the simulator's --seed) replays the same outcomes.
class RandomNumberGenerator {
public:
    // Uniform over [min, max], both included; min <= max is the caller's check. The standard
    // distribution consumes an engine output even when min == max.
    static int getRandomInteger(int min, int max);
    // Uniform over [min, max) from 53 random bits.
    static double getRandomNumber(double min, double max);

    // Restarts the sequence from a known seed.
    static void seed(uint32_t value);
    // Restarts the sequence from a fresh "/dev/urandom" value, as at load.
    static void seedFromDevice();

    // Every draw of this generator and of NumberUtils goes to the recorder while one is set;
    // null removes it. The recorder is not owned.
    static void setDrawRecorder(IRandomDrawRecorder* recorder);
    static IRandomDrawRecorder* getDrawRecorder();
};
