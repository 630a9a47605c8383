#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/base/Random.h"
#include "minigames/MiniGameRandom.h"

namespace {

TEST(MiniGameRandomTest, FirstTwoOutputsAreThoseOfAFreshlySeededTwister) {
    // Seeds at both ends of the range and spread between them, so both twist branches and the
    // top bit of every state word are met.
    std::mt19937 seeds(7);
    for (int i = 0; i < 2000; ++i) {
        const uint32_t seed = i == 0 ? 0u : i == 1 ? 0xffffffffu : i == 2 ? 5489u : seeds();
        std::mt19937 twister(seed);
        const uint32_t first = twister();
        const uint32_t second = twister();
        const auto [low, high] = mini_game_random_detail::firstTwoOutputs(seed);
        ASSERT_EQ(low, first) << "seed " << seed;
        ASSERT_EQ(high, second) << "seed " << seed;
    }
}

TEST(MiniGameRandomTest, FreshDrawIsTheCanonicalDrawOfATwisterSeededWithTheNextDeviceSeed) {
    std::mt19937 source(11);
    engine::Random::setDeviceSeedSource([&source] { return static_cast<uint32_t>(source()); });
    std::mt19937 expectedSource(11);
    for (int i = 0; i < 200; ++i) {
        std::mt19937 twister(static_cast<uint32_t>(expectedSource()));
        const double expected = std::generate_canonical<double, 53>(twister);
        ASSERT_EQ(freshCanonical(), expected) << "draw " << i;
    }
    engine::Random::setDeviceSeedSource(nullptr);
}

TEST(MiniGameRandomTest, CanonicalOfTheLargestOutputsStaysBelowOne) {
    EXPECT_EQ(mini_game_random_detail::canonicalOf(0, 0), 0.0);
    EXPECT_LT(mini_game_random_detail::canonicalOf(0xffffffffu, 0xffffffffu), 1.0);
    std::mt19937 engine(3);
    for (int i = 0; i < 100; ++i) {
        std::mt19937 copy = engine;
        const uint32_t low = engine();
        const uint32_t high = engine();
        const double expected = std::generate_canonical<double, 53>(copy);
        ASSERT_EQ(mini_game_random_detail::canonicalOf(low, high), expected);
    }
}

}  // namespace
