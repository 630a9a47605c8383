#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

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

// The mini-games' shuffle: for each position i but the last, i swaps with i + the integer part
// of (entries left from i) x a canonical draw, so every order is as likely.
template <class T>
void shuffleWithTwister(SharedTwister& twister, std::vector<T>& entries) {
    if (entries.size() < 2) {
        return;
    }
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        const double left = static_cast<double>(entries.size() - i);
        std::swap(entries[i], entries[i + static_cast<size_t>(std::floor(left * twister.canonical()))]);
    }
}
