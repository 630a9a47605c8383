#include "minigames/MiniGameRandom.h"

#include <cmath>

#include "engine/base/Random.h"

namespace mini_game_random_detail {

namespace {

constexpr uint32_t kSeedMultiplier = 1812433253u;
constexpr uint32_t kMatrix = 0x9908b0dfu;
constexpr size_t kShift = 397;

uint32_t twist(uint32_t current, uint32_t next, uint32_t shifted) {
    const uint32_t y = (current & 0x80000000u) | (next & 0x7fffffffu);
    return shifted ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrix : 0u);
}

uint32_t temper(uint32_t z) {
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    return z ^ (z >> 18);
}

}  // namespace

std::pair<uint32_t, uint32_t> firstTwoOutputs(uint32_t seed) {
    // Output k of a freshly seeded twister reads state words k, k + 1 and k + 397 only, so the
    // seeding recurrence stops at word 398 and nothing else of the state is made.
    uint32_t word = seed;
    uint32_t head[3] = {word, 0, 0};
    uint32_t far[2] = {0, 0};
    for (uint32_t i = 1; i <= kShift + 1; ++i) {
        word = kSeedMultiplier * (word ^ (word >> 30)) + i;
        if (i < 3) head[i] = word;
        if (i >= kShift) far[i - kShift] = word;
    }
    return {temper(twist(head[0], head[1], far[0])), temper(twist(head[1], head[2], far[1]))};
}

double canonicalOf(uint32_t low, uint32_t high) {
    // std::generate_canonical<double, 53> over a 32-bit engine: two outputs, the first the low
    // part; a sum that rounds up to 1 gives the largest double below 1.
    const double unit = (static_cast<double>(low) + static_cast<double>(high) * 4294967296.0) / 18446744073709551616.0;
    return unit >= 1.0 ? std::nextafter(1.0, 0.0) : unit;
}

}  // namespace mini_game_random_detail

double SharedTwister::canonical() {
    if (!m_engine) {
        m_engine.emplace(engine::Random::deviceSeed());
    }
    return std::generate_canonical<double, 53>(*m_engine);
}

void SharedTwister::reset() {
    m_engine.reset();
}

double freshCanonical() {
    // The draw of a twister seeded for it alone, without building the twister's whole state.
    const auto [low, high] = mini_game_random_detail::firstTwoOutputs(engine::Random::deviceSeed());
    return mini_game_random_detail::canonicalOf(low, high);
}
