#pragma once

#include <cstdint>
#include <vector>

// The prizes of the pick-an-object bonus and a headless pick.
class BonusGamePickAnObjectSimulator {
public:
    // Used when the level's list is empty.
    static const std::vector<float>& builtInMultipliers();
    // One prize per multiplier, in multiplier order: the bet as a 32-bit float times the
    // multiplier in float arithmetic, truncated.
    static std::vector<int64_t> makePrizes(int64_t bet, const std::vector<float>& multipliers);

    static void shuffle(std::vector<int64_t>& prizes);
    // Shuffles the list and returns one prize drawn from a fresh twister.
    static int64_t simulate(std::vector<int64_t> prizes);
    static int64_t simulate(int64_t bet, const std::vector<float>& multipliers);

    // The next draws reseed the shared generators, as at process start.
    static void resetGenerators();
};
