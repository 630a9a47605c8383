#include <random>
#include <set>

#include "spin/random/RandomNumberGenerator.h"
#include "SpinTestSupport.h"

namespace {

class RandomNumberGeneratorTest : public ::testing::Test {
protected:
    void TearDown() override { RandomNumberGenerator::seedFromDevice(); }
};

TEST_F(RandomNumberGeneratorTest, IntegerBoundsAreIncluded) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomNumberGenerator::getRandomInteger(0, 0), 0);
        EXPECT_EQ(RandomNumberGenerator::getRandomInteger(-3, -3), -3);
        seen.insert(RandomNumberGenerator::getRandomInteger(0, 1));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(RandomNumberGeneratorTest, NumbersStayBelowTheUpperBound) {
    for (int i = 0; i < 1000; ++i) {
        const double value = RandomNumberGenerator::getRandomNumber(2.0, 3.0);
        EXPECT_GE(value, 2.0);
        EXPECT_LT(value, 3.0);
    }
    EXPECT_EQ(RandomNumberGenerator::getRandomNumber(5.0, 5.0), 5.0);
}

// A seed replays exactly what a standard MT19937 with the same seed gives through the same
// distributions, which is what makes seeded simulations reproducible.
TEST_F(RandomNumberGeneratorTest, SeedReplaysTheStandardSequence) {
    for (uint32_t seed : {0u, 1u, 5489u, 4000000000u}) {
        SCOPED_TRACE(seed);
        RandomNumberGenerator::seed(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(RandomNumberGenerator::getRandomInteger(1, 6), std::uniform_int_distribution<int>(1, 6)(reference));
            EXPECT_EQ(RandomNumberGenerator::getRandomInteger(0, 0), std::uniform_int_distribution<int>(0, 0)(reference));
            const double unit = std::generate_canonical<double, 53>(reference);
            EXPECT_EQ(RandomNumberGenerator::getRandomNumber(10.0, 20.0), 10.0 + 10.0 * unit);
        }
    }
}

}  // namespace
