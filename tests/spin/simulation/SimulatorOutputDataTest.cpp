/*
 * Checks the statistics record of a simulation and the histogram and percentile code below it.
 * Results are added one at a time, which updates the running counters and puts credits and
 * win-per-bet ratios into two histograms; a separate calculation step then derives mean, median,
 * maximum and standard deviation. A histogram has to be finished after the last add and before it
 * is read by rank. Most checks compare with figures worked out by hand or with a plain sorted list
 * of the same values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "../SpinTestSupport.h"
#include "engine/base/Assert.h"
#include "spin/simulation/ExactHistogram.h"
#include "spin/simulation/InversePercentile.h"
#include "spin/simulation/SimulatorOutputData.h"

namespace {

class SimulatorOutputDataTest : public ContractTest {};

TEST_F(SimulatorOutputDataTest, SpinsBetsWinsAndJackpotsAreCountedAsTheyCome) {
    // The first five fields after the label are the input, the rest are the expected counters.
    // "listed" is the size of the win list and "ratios" the size of the win-per-bet list. These
    // differ when the bet is 0, since there is nothing to divide by.
    struct Case {
        const char* what;
        long long win, jackpot, bet;
        bool countBet, countSpin;
        long long spins, bet_total, noOfWins, jackpots, totalWin, jackpotWin, listed, ratios;
    };
    const Case cases[] = {
        {"losing spin counts spin and bet", 0, 0, 10, true, true, 1, 10, 0, 0, 0, 0, 0, 0},
        {"plain win", 30, 0, 10, true, true, 1, 10, 1, 0, 30, 0, 1, 1},
        {"jackpot only: counted, not listed", 0, 500, 10, true, true, 1, 10, 1, 1, 500, 500, 0, 0},
        {"win and jackpot", 20, 500, 10, true, true, 1, 10, 1, 1, 520, 500, 1, 1},
        {"free spin: bet not counted", 40, 0, 10, false, true, 1, 0, 1, 0, 40, 0, 1, 1},
        {"direct win: spin not counted", 40, 0, 10, true, false, 0, 10, 1, 0, 40, 0, 1, 1},
        {"zero bet: no ratio", 40, 0, 0, true, true, 1, 0, 1, 0, 40, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatorOutputData data;
        data.addWinResult(c.win, c.jackpot, c.bet, c.countBet, c.countSpin);
        EXPECT_EQ(data.noOfSpins, c.spins);
        EXPECT_EQ(data.totalBet, c.bet_total);
        EXPECT_EQ(data.noOfWins, c.noOfWins);
        EXPECT_EQ(data.noOfJackpots, c.jackpots);
        // The total includes the jackpot, while the win list takes only the spin's own win. For 20
        // with a 500 jackpot the total is 520, and one win is listed.
        EXPECT_EQ(data.totalWin, c.totalWin);
        EXPECT_EQ(data.totalJackpotWin, c.jackpotWin);
        EXPECT_EQ(data.wins.size(), c.listed);
        EXPECT_EQ(data.winsPerBet.size(), c.ratios);
    }
}

TEST_F(SimulatorOutputDataTest, FourWinsGiveFlooredMedianAndMean) {
    SimulatorOutputData data;
    // The wins arrive unsorted, and the median needs them as 1, 2, 3, 10. With a bet of 1 each
    // ratio equals its win, so the two sets of figures differ only in rounding: credits give 2,
    // ratios keep 2.5.
    for (long long win : {10, 1, 3, 2}) {
        data.addWinResult(win, 0, 1, true, true);
    }
    data.calculateOutputData();
    EXPECT_EQ(data.medianWin, 2);  // floor of 2.5
    EXPECT_EQ(data.meanWin, 4);
    EXPECT_EQ(data.maxWin, 10);
    // deviations from 4: 9 + 4 + 1 + 36 = 50; sqrt(12.5) = 3.53
    EXPECT_EQ(data.stdDevWin, 3);
    EXPECT_DOUBLE_EQ(data.meanWinPerBet, 4.0);
    EXPECT_DOUBLE_EQ(data.medianWinPerBet, 2.5);
    EXPECT_DOUBLE_EQ(data.maxWinPerBet, 10.0);
}

TEST_F(SimulatorOutputDataTest, MeanIgnoresCreditsThatNeverEnteredTheWinList) {
    SimulatorOutputData data;
    data.addWinResult(10, 0, 10, true, true);
    data.addWinResult(20, 0, 10, true, true);
    data.addWinResult(0, 1000, 10, true, true);
    // Coins credited straight to the total (level-up coins) do not belong to any listed win.
    data.totalWin += 5000;
    data.calculateOutputData();
    // The mean is (10 + 20) / 2, taken from the listed wins. The jackpot-only spin is not listed,
    // and the 5000 is only in the total. Both wins lie 5 from the mean, so the deviation is 5.
    EXPECT_EQ(data.meanWin, 15);
    EXPECT_EQ(data.stdDevWin, 5);
}

TEST_F(SimulatorOutputDataTest, MeanStaysOnTheListWhenTheTotalGoesNegative) {
    SimulatorOutputData data;
    data.addWinResult(7, 0, 10, true, true);
    data.totalWin = -100;  // a total that lost credits elsewhere
    data.calculateOutputData();
    EXPECT_EQ(data.meanWin, 7);
}

TEST_F(SimulatorOutputDataTest, CoinlessBonusGamesListZeroAndLeavePerBetFiguresAtZero) {
    SimulatorOutputData data;
    // The first argument says whether the game was won. The two won games each list a win of 0
    // credits, the lost one lists nothing, and the rounds of all three add up to 3 + 1 + 1 = 5.
    data.addGenericBonusGameResult(true, 5, 2, 0, 3);
    data.addGenericBonusGameResult(true, 1, 0, 250, 1);
    data.addGenericBonusGameResult(false, 0, 0, 0, 1);
    EXPECT_EQ(data.wins.size(), 2);
    EXPECT_EQ(data.gemsWon, 6);
    EXPECT_EQ(data.rubiesWon, 2);
    EXPECT_EQ(data.bonusRoundsPlayed, 5);
    EXPECT_EQ(data.noOfJackpots, 1);
    EXPECT_EQ(data.totalJackpotWin, 250);
    EXPECT_EQ(data.totalWin, 0);
    data.calculateOutputData();
    EXPECT_EQ(data.meanWin, 0);
    EXPECT_EQ(data.medianWin, 0);
    // No bet comes with a bonus game, so the ratio list is empty. The figures must stay 0 and not
    // come from a division by an empty count.
    EXPECT_DOUBLE_EQ(data.meanWinPerBet, 0.0);
    EXPECT_DOUBLE_EQ(data.medianWinPerBet, 0.0);
    EXPECT_DOUBLE_EQ(data.stdDevWinPerBet, 0.0);
}

TEST_F(SimulatorOutputDataTest, TransitionMultipliersOfZeroCountAsOne) {
    SimulatorOutputData data;
    // Both multipliers are 0 here and count as 1, so the sums become 1 + 3 = 4 and 1 + 2 = 3. The
    // means divide by the number of triggers, which is set by hand to 2.
    data.addGenericTransitionResult(10, 0, 0);
    data.addGenericTransitionResult(5, 3, 2);
    data.noOfTriggers = 2;
    EXPECT_EQ(data.freeSpinsWon, 15);
    EXPECT_EQ(data.multiplierWon, 4);
    EXPECT_EQ(data.xpMultiplierWon, 3);
    EXPECT_FLOAT_EQ(data.getMeanFreeSpin(), 7.5f);
    EXPECT_FLOAT_EQ(data.getMeanMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(data.getMeanXpMultiplier(), 1.5f);
}

TEST_F(SimulatorOutputDataTest, SpinCounterStopsBeforeOverflowing) {
    SimulatorOutputData data;
    data.noOfSpins = LLONG_MAX;
    try {
        data.addWinResult(0, 0, 10, true, true);
        FAIL() << "expected an assertion";
    } catch (const engine::ContractViolation& e) {
        EXPECT_NE(std::string(e.what()).find("noOfSpins is greater than max_int"), std::string::npos);
    }
    // The check runs before anything is changed, so the rejected spin leaves the counter at its
    // limit and its bet of 10 is not added either.
    EXPECT_EQ(data.noOfSpins, LLONG_MAX);
    EXPECT_EQ(data.totalBet, 0);
}

// The figures read from the histograms must equal those of a plain sorted list, bit for bit.
TEST_F(SimulatorOutputDataTest, HistogramFiguresEqualSortedListComputation) {
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> pick(0, 9);
    const long long amounts[] = {5, 10, 10, 20, 25, 40, 100, 250, 1000, 7};
    const long long bets[] = {10, 20, 50};
    // The sizes cover a single entry, short lists and long ones, with both odd and even counts,
    // because the median takes one middle entry or the average of two.
    for (int size : {1, 2, 3, 1000, 1001}) {
        SCOPED_TRACE(size);
        SimulatorOutputData data;
        std::vector<long long> list;
        std::vector<double> ratios;
        double ratioSum = 0.0;
        for (int i = 0; i < size; ++i) {
            const long long win = amounts[pick(generator)];
            const long long bet = bets[pick(generator) % 3];
            data.addWinResult(win, 0, bet, true, true);
            list.push_back(win);
            const double ratio = static_cast<double>(win) / static_cast<double>(bet);
            ratios.push_back(ratio);
            // The sum is built in the order the wins arrive, not in sorted order. Adding doubles
            // in another order can change the last bits, and the mean below is compared for exact
            // equality.
            ratioSum += ratio;
        }
        data.calculateOutputData();
        std::sort(list.begin(), list.end());
        std::sort(ratios.begin(), ratios.end());
        const size_t n = list.size();
        long long sum = 0;
        for (long long v : list) sum += v;
        const long long median = n % 2 ? list[n / 2] : (list[n / 2 - 1] + list[n / 2]) >> 1;
        const double mean = static_cast<double>(sum) / static_cast<double>(n);
        double squares = 0.0;
        // The deviations are taken from the unrounded mean, although the reported mean is cut to
        // whole credits. Only the final root is truncated.
        for (long long v : list) squares += (static_cast<double>(v) - mean) * (static_cast<double>(v) - mean);
        EXPECT_EQ(data.meanWin, sum / static_cast<long long>(n));
        EXPECT_EQ(data.medianWin, median);
        EXPECT_EQ(data.stdDevWin, static_cast<long long>(std::sqrt(squares / static_cast<double>(n))));
        EXPECT_EQ(data.wins.toSortedVector(), list);

        const double ratioMean = ratioSum / static_cast<double>(n);
        const double ratioMedian = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2.0;
        double ratioSquares = 0.0;
        // The squares are added in ascending order of the ratios, unlike the sum above. The exact
        // comparison below depends on the record adding them in that order too.
        for (double r : ratios) ratioSquares += (r - ratioMean) * (r - ratioMean);
        EXPECT_EQ(data.meanWinPerBet, ratioMean);
        EXPECT_EQ(data.medianWinPerBet, ratioMedian);
        EXPECT_EQ(data.stdDevWinPerBet, std::sqrt(ratioSquares / static_cast<double>(n)));
        for (size_t i = 0; i < n; i += 97) {
            EXPECT_EQ(data.winsPerBet.at(static_cast<long long>(i)), ratios[i]);
        }
    }
}

TEST_F(SimulatorOutputDataTest, RatioHistogramKeepsEveryValueAndMergesEqualZeros) {
    ExactHistogram<double> ratios;
    std::vector<double> list;
    std::mt19937 generator(11);
    std::uniform_real_distribution<double> draw(0.0, 500.0);
    for (int i = 0; i < 5000; ++i) {
        // Repeats and near neighbours both: hashing must tell apart what differs by one bit.
        const double value = i % 3 == 0 ? 2.5 : draw(generator);
        ratios.add(value);
        // This is the next double above the value, so each pair differs by the smallest possible
        // step and must still end up as two distinct entries.
        ratios.add(std::nextafter(value, 1000.0));
        list.push_back(value);
        list.push_back(std::nextafter(value, 1000.0));
    }
    ratios.add(0.0);
    // Negative zero compares equal to zero but has a different bit pattern, so a hash of the raw
    // bits alone would split them. Both must count as one distinct value.
    ratios.add(-0.0);
    list.push_back(0.0);
    list.push_back(0.0);
    ratios.finish();
    std::sort(list.begin(), list.end());
    EXPECT_EQ(ratios.toSortedVector(), list);
    // The full comparison has to come first, because removing duplicates here rearranges the list.
    EXPECT_EQ(ratios.distinctValueCount(), static_cast<size_t>(std::unique(list.begin(), list.end()) - list.begin()));

    // The first zero added is the one shown, however many values come between the two.
    ExactHistogram<double> zeros;
    zeros.add(-0.0);
    for (int i = 1; i <= 20000; ++i) zeros.add(i / 8.0);
    zeros.add(0.0);
    zeros.finish();
    EXPECT_EQ(zeros.at(0), 0.0);
    // Equality cannot tell the two zeros apart, so the sign bit is checked. The second zero was
    // added as positive, yet it reads as negative because the first one added represents both.
    EXPECT_TRUE(std::signbit(zeros.at(1)));
    EXPECT_EQ(zeros.at(2), 1 / 8.0);
}

// Bets that follow the player's stars bring more distinct amounts than the table holds: every
// entry is still read where a sorted list has it, and a cleared histogram forgets them all.
TEST_F(SimulatorOutputDataTest, HistogramOfManyDistinctAmountsReadsLikeASortedList) {
    ExactHistogram<long long> wins;
    std::vector<long long> list;
    std::mt19937 generator(3);
    std::uniform_int_distribution<long long> rare(-5, 2000000000000LL);
    for (int i = 0; i < 60000; ++i) {
        // Common amounts recur between the rare ones, so each folds more than once.
        const long long value = i % 2 == 0 ? 10 * (i % 7) : rare(generator);
        wins.add(value);
        list.push_back(value);
    }
    wins.finish();
    std::sort(list.begin(), list.end());
    EXPECT_EQ(wins.toSortedVector(), list);
    // Works on a copy, since the sorted list is still needed for the rank checks below.
    std::vector<long long> distinct = list;
    EXPECT_EQ(wins.distinctValueCount(),
              static_cast<size_t>(std::unique(distinct.begin(), distinct.end()) - distinct.begin()));
    for (size_t i = 0; i < list.size(); i += 331) {
        EXPECT_EQ(wins.at(static_cast<long long>(i)), list[i]);
    }
    // Steps of 331 do not hit the final rank of 60000 entries, so the largest value is checked on
    // its own.
    EXPECT_EQ(wins.at(static_cast<long long>(list.size()) - 1), list.back());
    wins.add(40);  // more entries after a finish are counted too
    wins.finish();
    EXPECT_EQ(wins.size(), static_cast<long long>(list.size()) + 1);
    wins.clear();
    wins.add(7);
    wins.finish();
    EXPECT_EQ(wins.toSortedVector(), std::vector<long long>{7});
}

TEST_F(SimulatorOutputDataTest, ClearedRecordStartsFreshAndIsReusable) {
    SimulatorOutputData data;
    data.addWinResult(50, 100, 10, true, true);
    // The cell is put in by hand, so that clearing has a pay table to remove as well as counters
    // and lists.
    data.tileWinResults[1][3] = TileWinResult{"A", 3, 1, 50, 0};
    data.calculateOutputData();
    data.clear();
    EXPECT_EQ(data.noOfSpins, 0);
    EXPECT_EQ(data.totalWin, 0);
    EXPECT_EQ(data.maxWin, 0);
    EXPECT_TRUE(data.wins.empty());
    EXPECT_TRUE(data.winsPerBet.empty());
    EXPECT_TRUE(data.tileWinResults.empty());
    data.addWinResult(3, 0, 1, true, true);
    data.calculateOutputData();
    // With the earlier win of 50 still in the list the median would be 26, so 3 shows that nothing
    // was left over.
    EXPECT_EQ(data.medianWin, 3);
}

TEST_F(SimulatorOutputDataTest, PercentilesOfAThousandRatiosReadTheTopEntries) {
    ExactHistogram<double> ratios;
    // The values go in from largest to smallest, so the ranks rely on the sorting. Quarters are
    // exact in binary, which allows an exact comparison.
    for (int i = 999; i >= 0; --i) {
        ratios.add(static_cast<double>(i) / 4.0);
    }
    ratios.finish();
    const struct {
        float k;
        long long index;
    } cases[] = {{10.0f, 900}, {1.0f, 990}, {0.1f, 999}, {50.0f, 500}};
    // The result is the value above which the top k percent begins: 10 percent of 1000 entries is
    // 100, so index 900 is read, which holds 225. For 0.1 percent that is one entry, the last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(inverseKthPercentile(ratios, c.k), static_cast<double>(c.index) / 4.0);
    }
}

TEST_F(SimulatorOutputDataTest, PercentileRejectsBadInput) {
    ExactHistogram<double> ratios;
    ratios.add(1.0);
    ratios.finish();
    // The range is open at both ends, so 0 and 100 are rejected like the values outside it.
    for (float k : {0.0f, 100.0f, -5.0f, 150.0f}) {
        SCOPED_TRACE(k);
        EXPECT_THROW(inverseKthPercentile(ratios, k), engine::ContractViolation);
    }
    try {
        // The loop above already requires 150 to throw, so this part looks only at the message,
        // which must contain the rejected value.
        inverseKthPercentile(ratios, 150.0f);
    } catch (const engine::ContractViolation& e) {
        EXPECT_NE(std::string(e.what()).find("percentage value 150 is invalid"), std::string::npos);
    }
    ExactHistogram<double> empty;
    try {
        inverseKthPercentile(empty, 10.0f);
        FAIL() << "expected an assertion";
    } catch (const engine::ContractViolation& e) {
        EXPECT_NE(std::string(e.what()).find("sortedVector size should be greater than 0"), std::string::npos);
    }
    // A percentile too small for the list size reads the largest entry, never past the end.
    ExactHistogram<double> many;
    for (int i = 0; i < 3; ++i) many.add(i);
    many.finish();
    // This share of three entries is far less than one entry, so the index has to be held at 2,
    // the last one.
    EXPECT_EQ(inverseKthPercentile(many, 0.0001f), 2.0);
}

}  // namespace
