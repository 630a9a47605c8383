/*
 * Checks which wins the win rules report for grids written out as text, and what each win record
 * holds before it is priced. Most tests go through the rule attached to a tile, while the group
 * and query tests build rules directly. A rule is given the tile, the grid and the win lines, and
 * returns one record per win, or an empty list. Records can point back at the tiles, so the tile
 * list must stay alive and unmoved while they are checked. The end of the file covers empty and
 * malformed pay tables and the queries that need no grid.
 */
#include <memory>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/PinnedGrid.h"
#include "spin/algorithms/NonConsecutiveAlgorithm.h"

namespace {

using pinned::positions;
using pinned::positionsOf;

// Each row is count, reward, jackpot: five tiles pay 50 and no jackpot.
const PayTableByCount kFiveFourThree{{5, 50, 0}, {4, 20, 0}, {3, 5, 0}};

// Four scatters pay the row for four. Seven have no row of their own and fall back to the largest
// one below, five, for 50. Two are below the smallest row and give no win at all, not a win of
// zero.
TEST(WinRules, TheRowIsTheLargestCountNotAboveTheMatch) {
    std::vector<SlotTile> tiles{pinned::scatterTile("S", 1, kFiveFourThree), pinned::plainTile("B", 2)};
    const SlotTile* scatter = &tiles[0];
    struct Case {
        std::vector<std::string> grid;
        int reward;  // 0: no win
    };
    const Case cases[] = {
        {{"S B B S S", "B S B B B"}, 20},  // four
        {{"S S S S S", "S S B B B"}, 50},  // seven
        {{"S S S B B", "B B B B B"}, 5},   // three
        {{"S B B B B", "B B B B S"}, 0},   // two
        {{"B B B B B", "B B B B B"}, 0},   // none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid[0] + " / " + c.grid[1]);
        const std::vector<WinData> wins = scatter->winrule->getWin(scatter, pinned::slotGrid(tiles, c.grid), {});
        if (c.reward == 0) {
            EXPECT_TRUE(wins.empty());
            continue;
        }
        // An ASSERT, because the next line indexes the first win and must not run on an empty
        // list.
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_EQ(wins[0].reward, c.reward);
    }
}

// The first win line runs through the blank row, so the win belongs to the second: A W A A is four
// in a row with the wild included, and the blank ends it. The reward of 20 is the pay table's
// number, while the amounts stay 0 and the multiplier 1.
TEST(WinRules, ALineWinStartsAsAnUnpricedRecord) {
    std::vector<SlotTile> tiles{pinned::lineTile("A", 1, kFiveFourThree), pinned::wildTile("W", 2),
                                pinned::plainTile("B", 3)};
    const SlotGrid grid = pinned::slotGrid(tiles, {"A W A A B", "B B B B B"});
    const std::vector<WinData> wins = tiles[0].winrule->getWin(&tiles[0], grid, {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}});
    ASSERT_EQ(wins.size(), 1u);
    const WinData& win = wins[0];
    EXPECT_EQ(win.winAmount, 0);
    EXPECT_EQ(win.jackpotAmount, 0);
    EXPECT_EQ(win.reward, 20);
    EXPECT_EQ(win.jackpot, 0);
    EXPECT_EQ(win.multiplier, 1);
    EXPECT_EQ(win.slotTile, &tiles[0]);
    EXPECT_EQ(win.groupName, "");
    // The id is the index in the list of win lines, not the row the line runs through; this line
    // is number 1 and lies on row 0.
    EXPECT_EQ(win.winlineId, 1);
    EXPECT_EQ(positionsOf(win.tilePositions), positions({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(win.tileCount, 4);
}

// Every place holds an A, so each line matches five tiles and pays 50, even where lines share most
// of their tiles.
TEST(WinRules, EveryWinLinePaysOnItsOwn) {
    std::vector<SlotTile> tiles{pinned::lineTile("A", 1, kFiveFourThree)};
    const SlotGrid grid = pinned::slotGrid(tiles, {"A A A A A", "A A A A A", "A A A A A", "A A A A A"});
    Winlines twenty;
    for (int first = 0; first < 4; ++first) {
        for (int shape = 0; shape < 5; ++shape) {
            // Builds a straight line on one row and moves a single reel to the next row, wrapping
            // from row 3 to row 0. With first 3 and shape 2 the line is 3 3 0 3 3. Four rows times
            // five reels give twenty different lines.
            Winline line(5, first);
            line[static_cast<size_t>(shape)] = (first + 1) % 4;
            twenty.push_back(line);
        }
    }
    const std::vector<WinData> wins = tiles[0].winrule->getWin(&tiles[0], grid, twenty);
    ASSERT_EQ(wins.size(), 20u);
    for (size_t i = 0; i < wins.size(); ++i) {
        EXPECT_EQ(wins[i].winlineId, static_cast<int>(i));
        EXPECT_EQ(wins[i].reward, 50);
        // Ties each record to its own line: the first position has to lie on the row where that
        // line starts.
        EXPECT_EQ(wins[i].tilePositions[0].row, twenty[i][0]);
    }
}

// R and Q match as one group: R, Q and R make three on the line, and the non-consecutive algorithm
// counts them across the blank. The line win keeps the tile it was asked about, while the grid win
// has no tile and no line, so there only the group name says who won.
TEST(WinRules, GroupWinsNameTheGroup) {
    const auto lineGroup =
        std::make_shared<WinRuleByCountPerWinline>(PayTableByCount{{3, 7, 0}}, new NonConsecutiveAlgorithm(), true);
    const auto gridGroup = std::make_shared<WinRuleByCountPerGrid>(PayTableByCount{{3, 9, 0}}, new ScatterAlgorithm(), true);
    std::vector<SlotTile> tiles{pinned::plainTile("R", 1), pinned::plainTile("Q", 2), pinned::plainTile("B", 3)};
    tiles[0].winGroup = "Fruit";
    tiles[1].winGroup = "Fruit";
    const SlotGrid grid = pinned::slotGrid(tiles, {"R B Q R B"});

    // Both members share one rule object, and both are switched to the grid rule before that rule
    // is asked.
    tiles[0].groupWinrule = lineGroup;
    tiles[1].groupWinrule = lineGroup;
    const std::vector<WinData> lineWins = lineGroup->getWin(&tiles[1], grid, {{0, 0, 0, 0, 0}});
    ASSERT_EQ(lineWins.size(), 1u);
    EXPECT_EQ(lineWins[0].groupName, "Fruit");
    EXPECT_EQ(lineWins[0].slotTile, &tiles[1]);
    EXPECT_EQ(lineWins[0].winlineId, 0);
    EXPECT_EQ(lineWins[0].tileCount, 3);

    tiles[0].groupWinrule = gridGroup;
    tiles[1].groupWinrule = gridGroup;
    const std::vector<WinData> gridWins = gridGroup->getWin(&tiles[0], grid, {});
    ASSERT_EQ(gridWins.size(), 1u);
    EXPECT_EQ(gridWins[0].groupName, "Fruit");
    EXPECT_EQ(gridWins[0].slotTile, nullptr);
    EXPECT_EQ(gridWins[0].winlineId, -1);
    EXPECT_EQ(gridWins[0].reward, 9);
}

// The rows are reel, row, reward, jackpot. In the first grid P lies only on the second row's
// place, reel 2, row 0, and nothing is won. In the second it lies on both places, yet the one win
// pays the first row's 6.
TEST(WinRules, APreciseRuleLooksAtItsFirstRowOnly) {
    std::vector<SlotTile> tiles{pinned::preciseTile("P", 1, {{0, 1, 6, 0}, {2, 0, 60, 0}}), pinned::plainTile("B", 2)};
    const IWinRule& rule = *tiles[0].winrule;
    EXPECT_TRUE(rule.getWin(&tiles[0], pinned::slotGrid(tiles, {"B B P", "B B B"}), {}).empty());

    const std::vector<WinData> wins = rule.getWin(&tiles[0], pinned::slotGrid(tiles, {"B B P", "P B B"}), {});
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0].reward, 6);
    EXPECT_EQ(wins[0].slotTile, nullptr);
    EXPECT_EQ(wins[0].winlineId, -1);
    EXPECT_EQ(positionsOf(wins[0].tilePositions), positions({{0, 1}}));
    EXPECT_EQ(wins[0].tileCount, 1);
    // The highest reward is taken over all rows, so it is 60 although the row that pays it never
    // wins by itself in the grid above.
    EXPECT_EQ(rule.getHighestRewardInPayTable(), 60);
}

// A reward of zero does not mean no win: the row counts as won when its jackpot is set. Five J
// reach jackpot 3, four S reach the row for two with jackpot 1, and P on reel 1, row 1 gives
// jackpot 2.
TEST(WinRules, AJackpotRowWinsWithoutAReward) {
    std::vector<SlotTile> tiles{pinned::lineTile("J", 1, {{5, 0, 3}, {3, 10, 0}}), pinned::scatterTile("S", 2, {{2, 0, 1}}),
                                pinned::preciseTile("P", 3, {{1, 1, 0, 2}})};
    const SlotGrid grid = pinned::slotGrid(tiles, {"J J J J J", "S P S S S"});
    const std::vector<WinData> line = tiles[0].winrule->getWin(&tiles[0], grid, {{0, 0, 0, 0, 0}});
    const std::vector<WinData> scatter = tiles[1].winrule->getWin(&tiles[1], grid, {});
    const std::vector<WinData> precise = tiles[2].winrule->getWin(&tiles[2], grid, {});
    // The pairs hold copies of the win lists, so one loop can check all three kinds of rule.
    for (const auto& [wins, jackpot] : {std::pair{line, 3}, std::pair{scatter, 1}, std::pair{precise, 2}}) {
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_EQ(wins[0].reward, 0);
        EXPECT_EQ(wins[0].jackpot, jackpot);
    }
}

TEST(WinRules, AnEmptyTableNeverPays) {
    std::vector<SlotTile> tiles{pinned::lineTile("A", 1, {}), pinned::scatterTile("S", 2, {}), pinned::preciseTile("P", 3, {})};
    const SlotGrid grid = pinned::slotGrid(tiles, {"A A A", "S S S", "P P P"});
    for (const SlotTile& tile : tiles) {
        EXPECT_TRUE(tile.winrule->getWin(&tile, grid, {{0, 0, 0}}).empty()) << tile.name;
    }
}

// A malformed row for no tiles at all must not turn every line into a win without places.
TEST(WinRules, NoMatchNeverPaysEvenForACountOfZero) {
    // With no match the count is 0, and a row for 0 is not above it, so the usual choice of row
    // would take it and pay 4. Both rules have to stop before that.
    std::vector<SlotTile> tiles{pinned::lineTile("A", 1, {{0, 4, 0}}), pinned::scatterTile("S", 2, {{0, 4, 0}}),
                                pinned::plainTile("B", 3)};
    const SlotGrid grid = pinned::slotGrid(tiles, {"B B B"});
    EXPECT_TRUE(tiles[0].winrule->getWin(&tiles[0], grid, {{0, 0, 0}}).empty());
    EXPECT_TRUE(tiles[1].winrule->getWin(&tiles[1], grid, {}).empty());
}

using WinRuleQueriesTest = ContractTest;

// The expected values differ by kind. Only the line rule answers first reward and rigging count
// from its first row, 50 and 5; the grid and precise rules answer 0 to both. The highest reward is
// searched for: in the grid table it is 90, in the middle row.
TEST_F(WinRuleQueriesTest, EachKindAnswersItsQueries) {
    auto* lineAlgorithm = new LeftToRightAlgorithm();
    auto* scatterAlgorithm = new ScatterAlgorithm();
    auto* preciseAlgorithm = new PreciseAlgorithm();
    const WinRuleByCountPerWinline perLine(kFiveFourThree, lineAlgorithm, false);
    const WinRuleByCountPerGrid perGrid({{5, 30, 0}, {4, 90, 0}, {3, 10, 0}}, scatterAlgorithm, false);
    const WinRulePrecise precise({{0, 0, 8, 0}, {1, 1, 80, 0}}, preciseAlgorithm);

    struct Case {
        const IWinRule* rule;
        std::vector<int> counts;
        int firstReward;
        int highestReward;
        int riggingCount;
        const IRiggingAlgorithm* algorithm;
    };
    const Case cases[] = {
        {&perLine, {5, 4, 3}, 50, 50, 5, lineAlgorithm},
        {&perGrid, {5, 4, 3}, 0, 90, 0, scatterAlgorithm},
        {&precise, {}, 0, 80, 0, preciseAlgorithm},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rule->getPayTableWinCounts(), c.counts);
        EXPECT_EQ(c.rule->getFirstRewardInPayTable(), c.firstReward);
        EXPECT_EQ(c.rule->getHighestRewardInPayTable(), c.highestReward);
        EXPECT_EQ(c.rule->getTileCountForRiggingWin(), c.riggingCount);
        // Compares addresses, so the rule must return the very algorithm it was built with.
        EXPECT_EQ(&c.rule->getAlgorithm(), c.algorithm);
    }
}

// First reward and rigging count read the first row in a line rule, so an empty table breaks their
// contract. The grid rule answers 0 without looking at a row and accepts the same calls.
TEST_F(WinRuleQueriesTest, AnEmptyTableRefusesTheRowQueries) {
    const WinRuleByCountPerWinline perLine({}, new LeftToRightAlgorithm(), false);
    const WinRuleByCountPerGrid perGrid({}, new ScatterAlgorithm(), false);
    const char* message = "The pay table should not be empty when calling this function";
    expectViolation([&] { perLine.getFirstRewardInPayTable(); }, message);
    expectViolation([&] { perLine.getTileCountForRiggingWin(); }, message);
    // The queries that do not read a row answer without one.
    EXPECT_EQ(perGrid.getFirstRewardInPayTable(), 0);
    EXPECT_EQ(perGrid.getTileCountForRiggingWin(), 0);
    EXPECT_TRUE(perLine.getPayTableWinCounts().empty());
}

}  // namespace
