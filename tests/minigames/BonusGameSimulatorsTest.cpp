/*
 * Tests the card-flip and pick-an-object simulators without any scene: their built-in data, the
 * rules for pairs, the shuffles and what a game pays. Random results are checked as sets or ranges
 * over many games. Both simulators take their seeds from one device seed counter, and seedFrom()
 * restarts that counter and resets their generators together, which is what makes a run
 * repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/testing/ContractAssertions.h"
#include "minigames/BonusGamesParser.h"
#include "minigames/cardflip/DuziZeviBonusGameSimulator.h"
#include "minigames/pickanobject/BonusGamePickAnObjectSimulator.h"

namespace {

using Cards = DuziZeviBonusGameSimulator;
using Pick = BonusGamePickAnObjectSimulator;

// Device seeds from a counter, and generators that reseed at their next draw, as in a fresh process.
class SimulatorTest : public engine::testing::ContractTest {
protected:
    void SetUp() override {
        ContractTest::SetUp();
        seedFrom(7);
    }
    // The seed source is cleared and the generators reset, so no later test goes on with this
    // test's sequence. The base comes last, mirroring SetUp().
    void TearDown() override {
        engine::Random::setDeviceSeedSource({});
        Cards::resetGenerator();
        Pick::resetGenerators();
        ContractTest::TearDown();
    }
    static void seedFrom(uint32_t first) {
        // The lambda owns its counter, so each call of seedFrom() starts again at `first`. Without
        // the resets below, generators that were already seeded would run on and ignore the new
        // source.
        engine::Random::setDeviceSeedSource([next = first]() mutable { return next++; });
        Cards::resetGenerator();
        Pick::resetGenerators();
    }
};

TEST_F(SimulatorTest, BuiltInCardSetsArePlayableAndShowTheirRanges) {
    const DuziZeviData none;
    std::vector<std::vector<int32_t>> levels;
    for (int level = 1; level <= 3; ++level) {
        levels.push_back(Cards::levelValues(level, none));
    }
    BonusGamesParser::checkPlayableCardLevels(levels);
    // The built-in data has three levels; asking for one beyond them gives an empty list.
    EXPECT_TRUE(Cards::levelValues(4, none).empty());

    const std::array<std::pair<int64_t, int64_t>, 3> ranges = {{{2, 5}, {3, 10}, {6, 15}}};
    for (int level = 1; level <= 3; ++level) {
        // Starting from -1 shows that the call writes both values, which matters most where the
        // expected range is 0 to 0.
        int64_t min = -1;
        int64_t max = -1;
        Cards::getMinMaxRewardForLevel(level, min, max, none);
        EXPECT_EQ(std::make_pair(min, max), ranges[static_cast<size_t>(level - 1)]) << level;
    }
    int64_t min = -1;
    int64_t max = -1;
    // Neither -1 nor 0 counts as a multiplier, so this level has no range.
    Cards::getMinMaxRewardForLevel(1, min, max, DuziZeviData{{{-1, 0, 0}}});
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(int64_t{0}, int64_t{0})) << "a level without multipliers";
}

TEST_F(SimulatorTest, ATurnedCardPairsWithTheLowestEarlierTurnedCard) {
    const std::vector<int32_t> cards = {4, 0, 4, 0, -1, 4, 2, 3, 5, 6, 7, 8};
    std::vector<bool> turned(cards.size(), false);
    std::array<int, 2> pair = {0, 0};
    // A call turns the card at the given index and returns the value of the pair it completes, or
    // 0.
    EXPECT_EQ(Cards::findWin(1, turned, cards, pair), 0);
    EXPECT_EQ(Cards::findWin(3, turned, cards, pair), 0) << "two zeros never win";
    EXPECT_EQ(Cards::findWin(5, turned, cards, pair), 0);
    EXPECT_EQ(Cards::findWin(4, turned, cards, pair), 0);
    // Cards 0, 2 and 5 all hold 4, but card 0 hasn't been turned, so card 2 pairs with card 5. The
    // pair names the card just turned first.
    EXPECT_EQ(Cards::findWin(2, turned, cards, pair), 4);
    EXPECT_EQ(pair, (std::array<int, 2>{2, 5}));
    EXPECT_TRUE(turned[2]);

    // With two earlier cards of the value turned, the lower button is the partner.
    const std::vector<int32_t> zeros = {0, 1, 0, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<bool> zerosTurned(zeros.size(), false);
    Cards::findWin(3, zerosTurned, zeros, pair);
    Cards::findWin(0, zerosTurned, zeros, pair);
    // Card 3 was turned before card 0, yet card 0 is the partner: position decides, not time. The
    // pair is filled in although the return value is 0, so a zero pair looks like no win to a
    // caller that reads just the return value.
    EXPECT_EQ(Cards::findWin(2, zerosTurned, zeros, pair), 0);
    EXPECT_EQ(pair, (std::array<int, 2>{2, 0}));
}

TEST_F(SimulatorTest, ADealOfMoreThanTwelveValuesShufflesThemAll) {
    // The 10 sits at index 15. If the shuffle moved just the first twelve values among themselves,
    // it could never get into the part collected below.
    DuziZeviData data{{{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10}}};
    std::vector<bool> turned;
    std::vector<int32_t> cards;
    std::set<int32_t> firstTwelve;
    for (int deal = 0; deal < 20; ++deal) {
        Cards::selectAndShuffleCards(1, turned, cards, data);
        ASSERT_EQ(cards.size(), 16u);
        EXPECT_EQ(turned, std::vector<bool>(16, false));
        std::vector<int32_t> sorted = cards;
        std::sort(sorted.begin(), sorted.end());
        // The data is in ascending order, so a sorted deal equals it exactly when no value was
        // lost or repeated.
        EXPECT_EQ(sorted, data.levels[0]);
        firstTwelve.insert(cards.begin(), cards.begin() + 12);
    }
    EXPECT_TRUE(firstTwelve.count(10) == 1) << "the last values reach the board";
}

TEST_F(SimulatorTest, CardFlipPaysABuiltInMultiplierOfTheBetAndNoGems) {
    const std::set<int64_t> multipliers = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 15};
    for (int game = 0; game < 200; ++game) {
        const auto [coins, gems] = Cards::simulate(1000, DuziZeviData{});
        EXPECT_EQ(coins % 1000, 0);
        // Zero isn't in the set, so a game that pays nothing fails here.
        EXPECT_EQ(multipliers.count(coins / 1000), 1u) << coins;
        EXPECT_EQ(gems, 0);
    }
}

TEST_F(SimulatorTest, CardFlipEndsOnAMultiplierOfTheDataOwnLastLevel) {
    // One level: only 7s pair, and every deal of twelve holds a pair of them.
    const DuziZeviData data{{{7, 7, 7, 7, 7, 7, 7, 7, 1, 2, 3, 4}}};
    BonusGamesParser::checkPlayableCardLevels(data.levels);
    std::set<int64_t> paid;
    for (int game = 0; game < 50; ++game) {
        paid.insert(Cards::simulate(10, data).first);
    }
    EXPECT_EQ(paid, (std::set<int64_t>{70}));
}

TEST_F(SimulatorTest, PickPrizesUseTheBetAsAFloat) {
    EXPECT_EQ(Pick::makePrizes(1000, {}), (std::vector<int64_t>{2000, 4000, 6000, 8000, 10000}));
    // One multiplier gives one prize; the minimum of five belongs to the layer, not to this
    // function.
    EXPECT_EQ(Pick::makePrizes(333, {1.5f}), (std::vector<int64_t>{499}));
    // 16,777,217 is not a float: the bet rounds to 16,777,216 before the product.
    EXPECT_EQ(Pick::makePrizes(16777217, {1.0f}), (std::vector<int64_t>{16777216}));
}

TEST_F(SimulatorTest, APickPaysOneOfThePrizesAndTheShuffleKeepsThem) {
    const std::vector<int64_t> prizes = {2000, 4000, 6000, 8000, 10000};
    std::set<int64_t> paid;
    for (int game = 0; game < 200; ++game) {
        paid.insert(Pick::simulate(1000, {}));
        std::vector<int64_t> shuffled = prizes;
        Pick::shuffle(shuffled);
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, prizes);
    }
    // Equality of the sets asks for both: nothing outside the prizes is paid, and each prize comes
    // up in the 200 games.
    EXPECT_EQ(paid, std::set<int64_t>(prizes.begin(), prizes.end()));
}

TEST_F(SimulatorTest, OneDeviceSeedStreamReplaysTheSameGames) {
    // The two simulators take turns, so they draw their seeds from the shared counter in the same
    // order on each run.
    const auto play = [] {
        std::vector<int64_t> results;
        for (int game = 0; game < 30; ++game) {
            results.push_back(Cards::simulate(100, DuziZeviData{}).first);
            results.push_back(Pick::simulate(100, {}));
        }
        return results;
    };
    seedFrom(1234);
    const std::vector<int64_t> first = play();
    seedFrom(1234);
    EXPECT_EQ(play(), first);
    seedFrom(99);
    // A different first seed must change the results; otherwise the equality above would also hold
    // for generators that ignore their seeds.
    EXPECT_NE(play(), first);
}

}  // namespace
