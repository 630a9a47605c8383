/*
 * Checks that `freshCanonical` seeds a new twister from the device seed source on each draw, by
 * repeating the same steps beside it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/base/Random.h"
#include "minigames/MiniGameRandom.h"

namespace {

TEST(MiniGameRandomTest, FreshDrawIsTheCanonicalDrawOfATwisterSeededWithTheNextDeviceSeed) {
    std::mt19937 source(11);
    engine::Random::setDeviceSeedSource([&source] { return static_cast<uint32_t>(source()); });
    // Seeded alike, both sources yield the same seeds in step.
    std::mt19937 expectedSource(11);
    for (int i = 0; i < 200; ++i) {
        std::mt19937 twister(static_cast<uint32_t>(expectedSource()));
        const double expected = std::generate_canonical<double, 53>(twister);
        ASSERT_EQ(freshCanonical(), expected) << "draw " << i;
    }
    engine::Random::setDeviceSeedSource(nullptr);
}

}  // namespace
