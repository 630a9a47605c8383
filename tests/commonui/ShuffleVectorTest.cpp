/*
 * Replays the expected shuffle by hand with a twister of the same seed and compares it with the
 * real one, then covers short vectors and texts. The first two tests install a seed source that
 * captures a local counter by reference, so they put nullptr back before that counter goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "engine/base/Random.h"

namespace {

// Element types of this file alone: their twisters are first used here, under a known seed.
struct Ticket {
    int number;
    bool operator==(const Ticket& other) const { return number == other.number; }
};
struct Token {
    int number;
};

std::vector<Ticket> tickets(int count) {
    std::vector<Ticket> result;
    for (int i = 0; i < count; ++i) {
        result.push_back({i});
    }
    return result;
}

TEST(ShuffleVectorTest, EachPositionSwapsWithAUniformDrawOverTheRestFromATwisterSeededOnce) {
    uint32_t seeds = 0;
    engine::Random::setDeviceSeedSource([&seeds] { return 1234u + seeds++; });
    std::mt19937 twister(1234u);
    // The hand-run twister carries on from round to round, so a shuffle that reseeded itself or
    // took one draw too many would fail in a later round.
    for (int round = 0; round < 20; ++round) {
        std::vector<Ticket> expected = tickets(9);
        // Nine elements take eight draws: 0 to 8 for the first position, down to 0 to 1 for the
        // eighth.
        for (size_t i = 0; i + 1 < expected.size(); ++i) {
            const size_t j = std::uniform_int_distribution<size_t>(0, expected.size() - 1 - i)(twister);
            if (j != 0) {
                std::swap(expected[i], expected[i + j]);
            }
        }
        std::vector<Ticket> shuffled = tickets(9);
        CommonModuleUtils::shuffleVector(shuffled);
        ASSERT_EQ(shuffled, expected) << "round " << round;
    }
    EXPECT_EQ(seeds, 1u) << "one device seed, at the first use";
    engine::Random::setDeviceSeedSource(nullptr);
}

TEST(ShuffleVectorTest, ShortVectorsStayAndTheTwisterIsNotMadeForThem) {
    uint32_t seeds = 0;
    engine::Random::setDeviceSeedSource([&seeds] { return ++seeds; });
    std::vector<Token> none;
    CommonModuleUtils::shuffleVector(none);
    std::vector<Token> one{{7}};
    CommonModuleUtils::shuffleVector(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one[0].number, 7);
    EXPECT_EQ(seeds, 0u);
    engine::Random::setDeviceSeedSource(nullptr);
}

TEST(ShuffleVectorTest, TextsAreShuffledIntoEveryOrder) {
    const std::vector<std::string> start{"a", "b", "c"};
    std::vector<std::vector<std::string>> seen;
    // Three texts have 6 orders; with uniform draws, 400 rounds miss one with a chance of about 1
    // in 10^31.
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> texts = start;
        CommonModuleUtils::shuffleVector(texts);
        std::vector<std::string> sorted = texts;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, start);
        if (std::find(seen.begin(), seen.end(), texts) == seen.end()) {
            seen.push_back(texts);
        }
    }
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
