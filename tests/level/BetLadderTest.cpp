/*
 * Checks that a bet ladder behaves the same whether its bets are listed one by one or given as a
 * short list followed by equal steps. Size, access, comparison, search and printing are tried on
 * ladders small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "level/settings/BetLadder.h"

namespace {

using Bets = std::vector<long long>;

TEST(BetLadderTest, ListedAndSteppedLaddersReadAlike) {
    const BetLadder listed{100, 200, 500, 800, 1100};
    // Two steps of 300 after 500 give 800 and 1100.
    const BetLadder stepped = BetLadder::withSteps({100, 200, 500}, 300, 2);
    for (const BetLadder* ladder : {&listed, &stepped}) {
        EXPECT_EQ(ladder->size(), 5u);
        EXPECT_FALSE(ladder->empty());
        EXPECT_EQ(ladder->front(), 100);
        EXPECT_EQ((*ladder)[3], 800);
        EXPECT_EQ(ladder->back(), 1100);
    }
    EXPECT_EQ(listed, stepped);
    EXPECT_EQ(stepped, (Bets{100, 200, 500, 800, 1100}));
    EXPECT_NE(stepped, (Bets{100, 200, 500, 800}));
    // Same list and step count, but steps of 200 end in 700 and 900.
    EXPECT_NE(stepped, BetLadder::withSteps({100, 200, 500}, 200, 2));
    EXPECT_TRUE(BetLadder().empty());
    EXPECT_TRUE(BetLadder(Bets{}).empty());
}

TEST(BetLadderTest, FindsTheIndexOfABet) {
    const BetLadder ladder = BetLadder::withSteps({100, 200, 500}, 300, 3);  // ... 800, 1100, 1400
    // The ladder has six bets, so index 6, its size, means not found. 950 lies 450 above 500,
    // which is not a multiple of 300.
    const struct {
        long long bet;
        size_t index;
    } cases[] = {
        {100, 0}, {500, 2}, {800, 3}, {1400, 5},
        {300, 6},   // below the steps, not listed
        {950, 6},   // between two steps
        {1700, 6},  // one step past the end
        {-200, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bet);
        EXPECT_EQ(ladder.indexOf(c.bet), c.index);
        EXPECT_EQ(ladder.contains(c.bet), c.index < ladder.size());
    }
    // A listed bet that repeats is found first where it stands first.
    EXPECT_EQ(BetLadder({100, 100, 200}).indexOf(100), 0u);
}

TEST(BetLadderTest, PrintsTheEndsOfALongLadder) {
    std::ostringstream shortText;
    shortText << BetLadder{100, 200};
    EXPECT_EQ(shortText.str(), "{100, 200}");
    std::ostringstream longText;
    longText << BetLadder::withSteps({10}, 10, 99);
    // 10 plus 99 steps makes 100 bets; eight are printed at each end, leaving 84.
    EXPECT_EQ(longText.str(), "{10, 20, 30, 40, 50, 60, 70, 80, ... 84 more, 930, 940, 950, 960, 970, 980, 990, 1000}");
}

}  // namespace
