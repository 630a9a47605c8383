#pragma once

#include <cstdint>
#include <optional>
#include <random>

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
