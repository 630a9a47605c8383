#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <utility>

// The twisters of the card-flip and pick-an-object games. Every seed comes from
// engine::Random::deviceSeed(), so a seeded simulation replays its bonus games exactly.
//
// A SharedTwister is one generator per thread, seeded at its first draw: process-wide in the
// game, which draws on the main thread only; in the simulation each thread's runs replay alone.
class SharedTwister {
public:
    // A uniform draw in [0, 1) with 53 random bits from two successive outputs.
    double canonical();
    // The next draw seeds the twister again, as at process start.
    void reset();

private:
    std::optional<std::mt19937> m_engine;
};

// One draw in [0, 1) from a fresh twister seeded with a new device seed.
double freshCanonical();

namespace mini_game_random_detail {
// The first two outputs of std::mt19937 seeded with `seed`, made from the part of its state
// they read.
std::pair<uint32_t, uint32_t> firstTwoOutputs(uint32_t seed);
// std::generate_canonical<double, 53> of two 32-bit outputs, the first the low part.
double canonicalOf(uint32_t low, uint32_t high);
}  // namespace mini_game_random_detail
