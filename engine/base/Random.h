#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace engine {

// The shared random engine (one per thread) and the seed source for code that seeds generators
// of its own. Both are seams: tests seed the engine and replace the device seed.
class Random {
public:
    static std::mt19937& engine();                   // seeded from the system random device at first use
    static int randomInt(int min, int max);          // inclusive
    static float random01();                         // [0, 1)
    static float randomReal(float min, float max);   // [min, max)
    static void seed(uint32_t seed);
    static uint32_t deviceSeed();                    // one value from the system random device, or the test source
    static void setDeviceSeedSource(std::function<uint32_t()> source);  // this thread's; empty = system random device
    static void reset();                             // forget the seed: the next use reseeds from the device
};

}  // namespace engine
