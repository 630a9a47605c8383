#pragma once

#include <cstdint>
#include <functional>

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
    // Restarts the sequence from a fresh device seed, as at load.
    static void seedFromDevice();

    // One 32-bit seed for a generator that seeds itself from the system: a value read from
    // "/dev/urandom", or from the installed seed source. NumberUtils and any code that builds a
    // generator of its own take their seeds here, so a test that installs a source controls
    // every generator of the spin engine. An empty function restores "/dev/urandom".
    static uint32_t getDeviceSeed();
    static void setDeviceSeedSource(std::function<uint32_t()> source);

    // Every draw of this generator and of NumberUtils goes to the recorder while one is set;
    // null removes it. The recorder is not owned.
    static void setDrawRecorder(IRandomDrawRecorder* recorder);
    static IRandomDrawRecorder* getDrawRecorder();
};
