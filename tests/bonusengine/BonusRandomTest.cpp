/*
 * Checks that BonusRandom replays the lrand48 sequence for a given seed, and otherwise takes its
 * seed from the device once per sequence.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bonusengine/random/BonusRandom.h"
#include "engine/base/Random.h"

namespace {

std::vector<long> draws(int count) {
    std::vector<long> values;
    for (int i = 0; i < count; ++i) values.push_back(BonusRandom::next());
    return values;
}

class BonusRandomTest : public ::testing::Test {
protected:
    // The seed source and the sequence are shared state, so both are put back for the next test.
    ~BonusRandomTest() override {
        engine::Random::setDeviceSeedSource({});
        BonusRandom::reset();
    }
};

TEST_F(BonusRandomTest, ASeedReplaysTheDrawsOfTheCLibrarysSequence) {
    for (long seed : {0L, 1L, 4242L, -7L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        std::vector<long> expected;
        for (int i = 0; i < 5; ++i) expected.push_back(lrand48());
        BonusRandom::seed(seed);
        EXPECT_EQ(draws(5), expected);
    }
}

TEST_F(BonusRandomTest, AnUnseededSequenceAsksTheDeviceOnceSoLaunchesDiffer) {
    int asked = 0;
    engine::Random::setDeviceSeedSource([&asked] {
        ++asked;
        // The first answer is 900 + 1 = 901, so seeding with 901 below must replay `first`; the
        // second answer is 902.
        return 900u + static_cast<uint32_t>(asked);
    });
    BonusRandom::reset();
    const std::vector<long> first = draws(4);
    EXPECT_EQ(asked, 1);
    BonusRandom::seed(901);
    EXPECT_EQ(draws(4), first);

    // Another launch gets another device seed, and other rewards.
    BonusRandom::reset();
    EXPECT_NE(draws(4), first);
    EXPECT_EQ(asked, 2);
}

}  // namespace
