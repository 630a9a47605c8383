/*
 * Runs the index-shuffling strategies on small lists and compares the dealt order with one written
 * out by hand or, for the random strategy, checks how evenly and repeatably it draws. Successful
 * shuffles go through one helper that passes an empty output list; refused texts are tested by a
 * direct call. The fixture replaces the shared device seed source with its own counter, so a
 * random order depends on the seeds taken before it, and a test that needs a known order must set
 * the counter first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bonusui/algorithms/IndicesShuffleStrategyManual.h"
#include "bonusui/algorithms/IndicesShuffleStrategyNoRepeat.h"
#include "bonusui/algorithms/IndicesShuffleStrategyNone.h"
#include "bonusui/algorithms/IndicesShuffleStrategyRandom.h"
#include "bonusui/algorithms/IndicesShuffleStrategyReverse.h"
#include "engine/base/Random.h"
#include "engine/testing/LogCapture.h"

namespace {

using Indices = std::vector<int32_t>;

// A refusal is reported here but does not stop the test, so the caller still compares whatever the
// strategy left in the list.
Indices shuffled(const IIndicesShuffleStrategy& strategy, const Indices& input, const std::string& parameters = "") {
    Indices output;
    EXPECT_TRUE(strategy.shuffle(input, output, parameters));
    return output;
}

// Device seeds 1, 2, 3, ... from the next draw on, as the harness's seed source gives a run.
class IndicesShuffleStrategyTest : public ::testing::Test {
protected:
    IndicesShuffleStrategyTest() {
        engine::Random::setDeviceSeedSource([this] { return ++m_lastSeed; });
    }
    // The installed lambda holds a pointer to this fixture, so it has to be replaced before the
    // counter it increments goes away.
    ~IndicesShuffleStrategyTest() override { engine::Random::setDeviceSeedSource({}); }
    // The source increments before it returns, so the stored value is one less: for 42 the counter
    // becomes 41 and the next draw yields 42.
    void seedNextWith(uint32_t seed) { m_lastSeed = seed - 1; }

    IndicesShuffleStrategyRandom random;

private:
    uint32_t m_lastSeed = 0;
};

TEST_F(IndicesShuffleStrategyTest, EachOrderDealsItsIndices) {
    const IndicesShuffleStrategyNone none;
    const IndicesShuffleStrategyReverse reverse;
    const IndicesShuffleStrategyNoRepeat noRepeat;
    const IndicesShuffleStrategyManual manual;
    struct Case {
        const char* what;
        // Held by reference, so the strategies above must outlive the table.
        const IIndicesShuffleStrategy& strategy;
        Indices input;
        std::string parameters;
        Indices expected;
    };
    // The no-repeat orders read as rounds over the distinct values in ascending order, each round
    // taking one of every value still left: {3, 1, 1, 2, 3, 3} gives 1 2 3, then 1 3, then 3.
    const std::vector<Case> cases = {
        {"none keeps the order", none, {0, 0, 1, 2}, "", {0, 0, 1, 2}},
        {"reverse deals the last first", reverse, {0, 0, 1, 2}, "", {2, 1, 0, 0}},
        {"no-repeat spreads equal looks", noRepeat, {0, 0, 0, 1, 1, 2}, "", {0, 1, 2, 0, 1, 0}},
        {"no-repeat sorts before it spreads", noRepeat, {3, 1, 1, 2, 3, 3}, "", {1, 2, 3, 1, 3, 3}},
        {"no-repeat of one value repeats it", noRepeat, {5, 5}, "", {5, 5}},
        {"no-repeat of nothing", noRepeat, {}, "", {}},
        {"manual deals its text, not the input", manual, {0, 1, 2, 3}, "2,0,1", {2, 0, 1}},
        {"manual reads blanks and a trailing comma", manual, {0, 1, 2}, "2, 0, 1,", {2, 0, 1}},
        {"manual with no text deals nothing", manual, {0, 1, 2}, "", {}},
        {"manual reads signs", manual, {}, " -1 ,+4", {-1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shuffled(c.strategy, c.input, c.parameters), c.expected);
    }
}

TEST_F(IndicesShuffleStrategyTest, NoRepeatCountsBeyondSixteenBits) {
    // 65,536 of one look would wrap a 16-bit counter to 0 and lose them all.
    Indices input(65536, 0);
    input.push_back(1);
    const Indices output = shuffled(IndicesShuffleStrategyNoRepeat(), input);
    ASSERT_EQ(output.size(), input.size());
    EXPECT_EQ(output[0], 0);
    EXPECT_EQ(output[1], 1);
    EXPECT_EQ(std::count(output.begin(), output.end(), 0), 65536);
}

TEST_F(IndicesShuffleStrategyTest, AManualTextThatIsNoListIsRefusedAndDealsNothing) {
    // The last text begins with a valid number and fails on its second, one above the largest
    // signed 32-bit value, so the empty output also shows that no partial list is handed out.
    for (const std::string text : {"2,,1", "a", "1,2147483648"}) {
        SCOPED_TRACE(text);
        engine::testing::LogCapture log;
        Indices output;
        EXPECT_FALSE(IndicesShuffleStrategyManual().shuffle({0, 1, 2}, output, text));
        EXPECT_TRUE(output.empty());
        EXPECT_EQ(log.errorsContaining("the manual shuffle's parameters '" + text +
                                       "' should be integers of 32 bits separated by commas"),
                  1u);
    }
}

TEST_F(IndicesShuffleStrategyTest, RandomLeavesShortListsAsTheyAre) {
    EXPECT_EQ(shuffled(random, {}), Indices{});
    EXPECT_EQ(shuffled(random, {7}), Indices{7});
}

TEST_F(IndicesShuffleStrategyTest, RandomDealsEveryOrderOfThreeAsOftenAsAnother) {
    std::map<Indices, int> seen;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) ++seen[shuffled(random, {0, 1, 2})];
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, times] : seen) {
        Indices sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (Indices{0, 1, 2}));
        // 1000 expected; the seeds are fixed, so the bounds only say the draw is not skewed.
        EXPECT_GT(times, 850);
        EXPECT_LT(times, 1150);
    }
}

TEST_F(IndicesShuffleStrategyTest, RandomIsSeededAnewOnEachCall) {
    const Indices slots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    seedNextWith(42);
    const Indices first = shuffled(random, slots);
    const Indices second = shuffled(random, slots);
    // Two grids built one after the other draw their own seeds and deal their own orders ...
    EXPECT_NE(first, second);
    // ... and the same seed deals the same order again, whatever came before.
    seedNextWith(42);
    EXPECT_EQ(shuffled(random, slots), first);
    // A new strategy object deals the second order here, so the sequence comes from the seed
    // source and not from state kept in the object.
    EXPECT_EQ(shuffled(IndicesShuffleStrategyRandom(), slots), second);
}

}  // namespace
