#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "engine/base/Random.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomNumberGenerator.h"
#include "SpinTestSupport.h"

namespace {

using RandomNumberGeneratorTest = SeededSpinTest;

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
            EXPECT_EQ(RandomNumberGenerator::getRandomInteger(1, 6),
                      std::uniform_int_distribution<int>(1, 6)(reference));
            EXPECT_EQ(RandomNumberGenerator::getRandomInteger(0, 0),
                      std::uniform_int_distribution<int>(0, 0)(reference));
            const double unit = std::generate_canonical<double, 53>(reference);
            EXPECT_EQ(RandomNumberGenerator::getRandomNumber(10.0, 20.0), 10.0 + 10.0 * unit);
        }
    }
}

// Refills regenerate the state eight or four words at a time; both give the standard outputs
// over many refills.
TEST_F(RandomNumberGeneratorTest, BothRefillWidthsGiveTheStandardOutputs) {
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        random_detail::Mt19937::allowWideRefill(wide);
        for (uint32_t seed : {0u, 5489u, 4000000000u}) {
            random_detail::Mt19937 engine;
            engine.seed(seed);
            std::mt19937 reference(seed);
            for (int i = 0; i < 5000; ++i) {
                ASSERT_EQ(engine.next(), reference()) << "output " << i << " of seed " << seed;
            }
        }
    }
    random_detail::Mt19937::allowWideRefill(true);
}

// Every kind of range draws what the standard distribution draws, across several refills of
// the engine's state: tiny and single-value ranges, negative bounds, ranges that reject often
// (three quarters of the engine's span, about one draw in four rejected) and the full span.
TEST_F(RandomNumberGeneratorTest, EveryRangeDrawsAsTheStandardDistribution) {
    struct Range {
        int min;
        int max;
    };
    const Range ranges[] = {
        {0, 0},   {0, 1},       {1, 6},          {-3, -3},         {-50, 50},         {0, 999999},
        {-1073741824, 2147483647}, {0, 2147483647}, {-2147483647 - 1, 2147483647}, {-2147483647 - 1, 0},
    };
    for (uint32_t seed : {7u, 123456789u}) {
        RandomNumberGenerator::seed(seed);
        std::mt19937 reference(seed);
        for (int round = 0; round < 300; ++round) {
            for (const Range& range : ranges) {
                SCOPED_TRACE(std::to_string(range.min) + ".." + std::to_string(range.max));
                ASSERT_EQ(RandomNumberGenerator::getRandomInteger(range.min, range.max),
                          std::uniform_int_distribution<int>(range.min, range.max)(reference));
            }
            const double unit = std::generate_canonical<double, 53>(reference);
            ASSERT_EQ(RandomNumberGenerator::getRandomNumber(0.0, 94.0), 94.0 * unit);
        }
    }
}

TEST_F(RandomNumberGeneratorTest, NumberUtilsNeverReachesItsUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        seen.insert(NumberUtils::getRandomNumber<int>(0, 3));
        EXPECT_EQ(NumberUtils::getRandomNumber(7, 7), 7);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

// Its own engine: seeding it replays a standard MT19937 through canonical generation and
// truncation, and drawing from it leaves the shared sequence where it was.
TEST_F(RandomNumberGeneratorTest, NumberUtilsIsASeparateStandardSequence) {
    for (uint32_t seed : {3u, 77u}) {
        SCOPED_TRACE(seed);
        NumberUtils::seed(seed);
        RandomNumberGenerator::seed(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 50; ++i) {
            const double unit = std::generate_canonical<double, 53>(reference);
            EXPECT_EQ(NumberUtils::getRandomNumber(1, 100), static_cast<int>(1.0 + 99.0 * unit));
        }
        std::mt19937 shared(seed);
        EXPECT_EQ(RandomNumberGenerator::getRandomInteger(0, 9), std::uniform_int_distribution<int>(0, 9)(shared));
    }
}

// A seed source installed by a test reaches every generator that seeds itself from the device.
TEST_F(RandomNumberGeneratorTest, ADeviceSeedSourceControlsDeviceSeeding) {
    uint32_t next = 40;
    RandomNumberGenerator::setDeviceSeedSource([&next] { return next++; });
    EXPECT_EQ(RandomNumberGenerator::getDeviceSeed(), 40u);
    RandomNumberGenerator::seedFromDevice();
    NumberUtils::seedFromDevice();
    std::mt19937 shared(41);
    std::mt19937 own(42);
    EXPECT_EQ(RandomNumberGenerator::getRandomInteger(0, 1000), std::uniform_int_distribution<int>(0, 1000)(shared));
    EXPECT_EQ(NumberUtils::getRandomNumber(0, 1000),
              static_cast<int>(1000.0 * std::generate_canonical<double, 53>(own)));
    RandomNumberGenerator::setDeviceSeedSource({});
    EXPECT_EQ(next, 43u);
    RandomNumberGenerator::getDeviceSeed();
    EXPECT_EQ(next, 43u);
}

// Without a source of its own, the spin engine seeds from the engine's device seed, the seam a
// test harness sets: a view test's win-line shuffles repeat from run to run.
TEST_F(RandomNumberGeneratorTest, WithoutASourceOfItsOwnTheEngineDeviceSeedIsTaken) {
    RandomNumberGenerator::setDeviceSeedSource({});
    uint32_t next = 7;
    engine::Random::setDeviceSeedSource([&next] { return next++; });
    EXPECT_EQ(RandomNumberGenerator::getDeviceSeed(), 7u);
    EXPECT_EQ(RandomNumberGenerator::getDeviceSeed(), 8u);
    engine::Random::setDeviceSeedSource({});
}

TEST_F(RandomNumberGeneratorTest, TheRecorderSeesEveryDrawOfBothSources) {
    RecordedDraws recorded;
    const int integer = RandomNumberGenerator::getRandomInteger(2, 4);
    const double number = RandomNumberGenerator::getRandomNumber(0.0, 12.5);
    const int whole = NumberUtils::getRandomNumber(1, 100);
    EXPECT_EQ(recorded.calls(), (std::vector<std::string>{"I 2 4", "N 0 12.5", "W 1 100"}));
    ASSERT_EQ(recorded.draws.size(), 3u);
    EXPECT_EQ(recorded.draws[0].result, integer);
    EXPECT_EQ(recorded.draws[1].result, number);
    EXPECT_EQ(recorded.draws[2].result, whole);
    EXPECT_EQ(recorded.draws[0].source, RandomDraw::Source::Shared);
    EXPECT_EQ(recorded.draws[2].source, RandomDraw::Source::NumberUtils);
}

TEST(TwisterOutputsTest, FirstTwoOutputsAreThoseOfAFreshlySeededTwister) {
    // Seeds at both ends of the range and spread between them, so both twist branches and the
    // top bit of every state word are met.
    std::mt19937 seeds(7);
    for (int i = 0; i < 2000; ++i) {
        const uint32_t seed = i == 0 ? 0u : i == 1 ? 0xffffffffu : i == 2 ? 5489u : seeds();
        std::mt19937 twister(seed);
        const uint32_t first = twister();
        const uint32_t second = twister();
        const auto [low, high] = random_detail::firstTwoOutputs(seed);
        ASSERT_EQ(low, first) << "seed " << seed;
        ASSERT_EQ(high, second) << "seed " << seed;
    }
}

TEST(TwisterOutputsTest, CanonicalOfTheLargestOutputsStaysBelowOne) {
    EXPECT_EQ(random_detail::canonicalOf(0, 0), 0.0);
    EXPECT_LT(random_detail::canonicalOf(0xffffffffu, 0xffffffffu), 1.0);
    std::mt19937 engine(3);
    for (int i = 0; i < 100; ++i) {
        std::mt19937 copy = engine;
        const uint32_t low = engine();
        const uint32_t high = engine();
        const double expected = std::generate_canonical<double, 53>(copy);
        ASSERT_EQ(random_detail::canonicalOf(low, high), expected);
    }
}

}  // namespace
