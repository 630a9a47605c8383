/*
 * Drives WinManager over small written grids and checks the wins, credits, jackpot, multipliers
 * and won positions it reports. The fixture's use() builds grids and manager afresh from a tile
 * set, calculate() evaluates the pinned grid, and the tests read the results back from the
 * manager. Credits carry over from one calculation to the next until reset(), so a test that
 * evaluates more than once resets wherever it needs a fresh sum.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/PinnedGrid.h"
#include "core/CoinLimits.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"
#include "spin/wins/WinDetector.h"
#include "spin/wins/WinManager.h"

namespace {

using pinned::positions;
using pinned::positionsOf;

// Middle, top and bottom rows of a 5 x 3 grid.
const Winlines kThreeLines{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}};
// Holds only the tile that does not pay; pinned over a winning grid, it gives an evaluation
// without wins.
const std::vector<std::string> kBlank{"B B B B B", "B B B B B", "B B B B B"};

// A pays 5, 10, 25 for 3, 4, 5 on a line; K pays 15 for 3; W is a wild paying 100 for two
// wilds of its own; S a scatter paying 4 for 3; P pays 7 at reel 4, row 2; J and L pay
// jackpots 2 and 5 for 3 on a line, nothing else; B does not pay.
std::vector<SlotTile> payingTiles() {
    // A pay entry reads count, reward, jackpot; the precise tile's entry reads reel, row, reward,
    // jackpot. Tests change tiles by index (0 is A, 1 is K, 3 is S), so a new tile belongs at the
    // end.
    std::vector<SlotTile> tiles{
        pinned::lineTile("A", 1, {{5, 25, 0}, {4, 10, 0}, {3, 5, 0}}),
        pinned::lineTile("K", 2, {{3, 15, 0}}),
        pinned::lineTile("W", 3, {{2, 100, 0}}),
        pinned::scatterTile("S", 4, {{3, 4, 0}}),
        pinned::preciseTile("P", 5, {{4, 2, 7, 0}}),
        pinned::lineTile("J", 6, {{3, 0, 2}}),
        pinned::lineTile("L", 7, {{3, 0, 5}}),
        pinned::plainTile("B", 8),
    };
    tiles[2].extraFlags.isWild = true;
    return tiles;
}

// The members are public because the multiplier cases are lambdas that reach them through a
// WinManagerTest reference, which protected access would not allow from a derived test class.
class WinManagerTest : public ContractTest {
public:
    // Tiles and lines are stored in the fixture first, since the manager receives their addresses.
    // Everything a test set on the previous grids or manager is gone after this call, so
    // multipliers, sticky positions and eligibility must be set after it.
    void use(std::vector<SlotTile> tileSet, const std::vector<std::string>& rows, const Winlines& lines = kThreeLines) {
        tiles = std::move(tileSet);
        winlines = lines;
        grids = std::make_unique<pinned::PinnedGrids>(rows);
        // Pins the fixture's own tiles, not the argument, so that a win's slotTile can be compared
        // with an address in this vector.
        grids->pin(tiles);
        manager = std::make_unique<WinManager>(grids->simulationGrid, grids->stuckChecker, grids->jackpotProvider,
                                               grids->transformedChecker);
        manager->setWinlines(&winlines);
        manager->setTiles(&tiles);
        manager->reset();
    }

    // At the default bet of 100 a reward unit is worth 10 credits.
    void calculate(int64_t bet = 100, float rewardMultiplier = 1.0f) {
        manager->calculate(grids->slot, rewardMultiplier, bet);
    }

    const std::vector<WinData>& wins() const { return manager->getWinData(); }

    // Passing the same mega object for several positions makes them pieces of one mega tile.
    void addMultiplier(int reel, int row, int value, bool involvedInWin,
                       const std::shared_ptr<MegaTileProperty>& mega = nullptr) {
        grids->addProperty(TilePosition(reel, row), std::make_shared<MultiplierTileProperty>(value, involvedInWin));
        if (mega != nullptr) {
            grids->addProperty(TilePosition(reel, row), std::make_shared<PieceOfMegaTileProperty>(mega));
        }
    }

    // The manager comes last and so is destroyed first, before the grids, lines and tiles it was
    // given.
    std::vector<SlotTile> tiles;
    Winlines winlines;
    std::unique_ptr<pinned::PinnedGrids> grids;
    std::unique_ptr<WinManager> manager;
};

TEST_F(WinManagerTest, CreditsAreBetTimesRewardOverTen) {
    use(payingTiles(), {"B B B B B", "K K K B B", "B B B B B"});
    calculate(200);
    ASSERT_EQ(wins().size(), 1u);
    EXPECT_EQ(wins()[0].reward, 15);
    EXPECT_EQ(wins()[0].winAmount, 300);
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), 300);
    EXPECT_TRUE(manager->isWinOccurred());
    EXPECT_EQ(manager->getBet(), 200);

    // The game mode's multiplier scales the reward itself.
    manager->reset();
    // The mode multiplier turns the reward 15 into 30, and the credits follow from that: 200 x 30
    // / 10 = 600.
    manager->setWinMultiplier(2);
    calculate(200);
    EXPECT_EQ(wins()[0].reward, 30);
    EXPECT_EQ(wins()[0].winAmount, 600);
    EXPECT_EQ(wins()[0].multiplier, 1);  // a win-line multiplier was not involved
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), 600);
}

// The largest reward a pay table may hold, in a x2 free-spin mode at a large bet: every product
// stays a coin amount. Past the bounds (several multipliers at once, bets beyond any ladder) the
// win saturates rather than wrapping negative and being dropped.
TEST_F(WinManagerTest, HugeRewardsInMultipliedModesAreNeverDropped) {
    // The second case overflows twice: the reward is capped at INT_MAX, and that times
    // 100'000'000'000 exceeds 64 bits, so the credits are capped too. In the third only the reward
    // is capped, as 4'000'000'000 does not fit an int, while ten times INT_MAX still fits the
    // credits.
    const struct {
        int reward;
        int modeMultiplier;
        int64_t bet;
        int expectedReward;
        int64_t expectedCredits;
    } cases[] = {
        {coin_limits::kMaxPayTableReward, 2, 1'000'000'000'000, 2 * coin_limits::kMaxPayTableReward,
         int64_t{2} * coin_limits::kMaxPayTableReward * 100'000'000'000},
        {coin_limits::kMaxPayTableReward, 1000, 1'000'000'000'000, INT_MAX, INT64_MAX},
        {2'000'000'000, 2, 100, INT_MAX, int64_t{INT_MAX} * 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        use({pinned::lineTile("K", 2, {{3, c.reward, 0}}), pinned::plainTile("B", 8)},
            {"B B B B B", "K K K B B", "B B B B B"});
        manager->setWinMultiplier(c.modeMultiplier);
        calculate(c.bet);
        ASSERT_EQ(wins().size(), 1u);
        EXPECT_EQ(wins()[0].reward, c.expectedReward);
        EXPECT_EQ(manager->getCurrentSpinWinCredits(), c.expectedCredits);
    }
}

TEST_F(WinManagerTest, NoWinLeavesTheSpinAsItWas) {
    use(payingTiles(), {"B B B B B", "J J J B B", "B B B B B"});
    calculate(100);
    // A copy, so that the comparison below does not read the manager's current state on both
    // sides.
    const WinData jackpot = manager->getJackpotWinData();
    ASSERT_TRUE(manager->isJackpotWinOccurred());
    const int64_t credits = manager->getCurrentSpinWinCredits();

    // No reset here: an evaluation without wins must clear the wins and line multipliers but keep
    // the credits and jackpot gathered so far.
    grids->pin(tiles, kBlank);
    calculate(100);
    EXPECT_FALSE(manager->isWinOccurred());
    EXPECT_TRUE(manager->getWinLineMultiplierDataContainer().empty());
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), credits);
    EXPECT_EQ(manager->getJackpotWinData().jackpotAmount, jackpot.jackpotAmount);
    EXPECT_EQ(manager->getJackpotWinData().winlineId, jackpot.winlineId);
}

TEST_F(WinManagerTest, OneWinPerLine) {
    struct Case {
        const char* what;
        std::string middleRow;
        const char* winner;
        int reward;
        const char* groupName;
    };
    // A also belongs to group "G", whose rule pays 9 for three A.
    const Case cases[] = {
        {"a regular win beats a better-paying wild win", "W W A A A", "A", 25, ""},
        {"the wild's own win pays where nothing else does", "W W B A A", "W", 100, ""},
        {"between equals the larger reward", "A A A B B", "A", 9, "G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SlotTile> set = payingTiles();
        // Index 0 is A, which now has two ways to win: its own rule pays 5 for three, the group
        // rule 9.
        set[0].winGroup = "G";
        set[0].groupWinrule =
            std::make_shared<WinRuleByCountPerWinline>(PayTableByCount{{3, 9, 0}}, new LeftToRightAlgorithm(), true);
        use(set, {"B B B B B", c.middleRow, "B B B B B"});
        calculate();
        ASSERT_EQ(wins().size(), 1u);
        // A group win on a line still names a tile, here A; a group win over the whole grid names
        // none.
        EXPECT_EQ(wins()[0].slotTile, pinned::find(tiles, c.winner));
        EXPECT_EQ(wins()[0].reward, c.reward);
        EXPECT_EQ(wins()[0].groupName, c.groupName);
    }
}

// Calls the filter directly on made-up wins. A line id of -1 marks a win that belongs to no line
// and is therefore not compared with others.
TEST(WinFilter, KeepsGridWinsAndComparesOnlyLineWins) {
    std::vector<SlotTile> set = payingTiles();
    const SlotTile* a = &set[0];
    const SlotTile* k = &set[1];
    const SlotTile* wild = &set[2];
    const auto win = [](const SlotTile* tile, int winlineId, int reward, const char* group = "") {
        WinData data;
        data.slotTile = tile;
        data.winlineId = winlineId;
        data.reward = reward;
        data.groupName = group;
        data.tilePositions.push_back(TilePosition(0, 0));
        return data;
    };
    std::vector<WinData> wins{
        win(nullptr, -1, 3, "Fruit"),  // a scatter group win: no tile
        win(a, 0, 5),
        win(wild, 2, 50),
        win(nullptr, -1, 7),  // a precise win: no tile
        win(k, 0, 5),         // ties with A: the earlier stays
        win(k, 2, 1),         // beats the wild
        win(a, 1, 4),
        win(k, 1, 6),
    };
    WinDetector::filterWinData(wins);
    ASSERT_EQ(wins.size(), 5u);
    EXPECT_EQ(wins[0].slotTile, k);  // line 2
    EXPECT_EQ(wins[0].reward, 1);
    EXPECT_EQ(wins[1].slotTile, k);  // line 1
    EXPECT_EQ(wins[1].reward, 6);
    EXPECT_EQ(wins[2].slotTile, a);  // line 0
    EXPECT_EQ(wins[3].groupName, "Fruit");
    EXPECT_EQ(wins[4].reward, 7);
}

TEST_F(WinManagerTest, MultiplierTilesOnTheLineMultiplyItsWin) {
    struct Case {
        const char* what;
        // Runs after use(), because use() replaces the grids that hold the tile properties.
        void (*place)(WinManagerTest&);
        int multiplier;
        std::vector<TilePosition> counted;
    };
    // The middle row holds "A A A A B": A's win covers reels 0 to 3.
    const Case cases[] = {
        {"two and three in the win", [](WinManagerTest& t) { t.addMultiplier(1, 1, 2, true); t.addMultiplier(3, 1, 3, true); },
         6, positions({{1, 1}, {3, 1}})},
        {"an involved tile off the win does not count",
         [](WinManagerTest& t) { t.addMultiplier(1, 1, 2, true); t.addMultiplier(4, 1, 3, true); }, 2,
         positions({{1, 1}})},
        {"an uninvolved tile counts anywhere on the line",
         [](WinManagerTest& t) { t.addMultiplier(1, 1, 2, true); t.addMultiplier(4, 1, 3, false); }, 6,
         positions({{1, 1}, {4, 1}})},
        {"a tile on another line does not count", [](WinManagerTest& t) { t.addMultiplier(2, 0, 5, false); }, 1, {}},
        {"a mega tile counts once per line",
         [](WinManagerTest& t) {
             // Both positions share this object, so the 3 is applied once, not as 9, and only the
             // first position is recorded.
             const auto mega = std::make_shared<MegaTileProperty>(2);
             t.addMultiplier(1, 1, 3, true, mega); t.addMultiplier(2, 1, 3, true, mega);
         },
         3, positions({{1, 1}})},
        {"a sticky multiplier never multiplies",
         [](WinManagerTest& t) {
             t.addMultiplier(1, 1, 2, true); t.addMultiplier(2, 1, 4, true);
             // Marks the tile worth 4 as stuck, which leaves the 2 alone; counting both would give
             // 8.
             t.grids->stuckChecker.stuck.insert(TilePosition(2, 1));
         },
         2, positions({{1, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use(payingTiles(), {"B B B B B", "A A A A B", "B B B B B"});
        c.place(*this);
        calculate(100);
        ASSERT_EQ(wins().size(), 1u);
        EXPECT_EQ(wins()[0].multiplier, c.multiplier);
        // Four A pay 10, so multipliers 2 and 3 give a reward of 60 and, at bet 100, 600 credits.
        EXPECT_EQ(wins()[0].reward, 10 * c.multiplier);
        EXPECT_EQ(wins()[0].winAmount, 100 * c.multiplier);
        // A winning line gets an entry even when nothing multiplies it: the case with the tile on
        // another line expects multiplier 1 and no positions.
        ASSERT_EQ(manager->getWinLineMultiplierDataContainer().size(), 1u);
        const WinLineMultiplierData& data = manager->getWinLineMultiplierDataContainer()[0];
        EXPECT_EQ(data.winlineId, 0);
        EXPECT_EQ(data.multiplier, c.multiplier);
        EXPECT_EQ(positionsOf(data.tilePositions), c.counted);
    }
}

TEST_F(WinManagerTest, MultipliersApplyInOrderRewardTileMode) {
    use(payingTiles(), {"B B B B B", "A A A B B", "B B B B B"});
    addMultiplier(0, 1, 3, true);
    manager->setWinMultiplier(2);
    calculate(10, 1.5f);
    ASSERT_EQ(wins().size(), 1u);
    // 5 x 1.5 = 7.5, truncated to 7; then 3 for the tile, then 2 for the game mode.
    EXPECT_EQ(wins()[0].reward, 42);
    // At bet 10 credits equal the reward. Truncating only at the end would give 45 instead of 42,
    // so the order of the steps shows in the result.
    EXPECT_EQ(wins()[0].winAmount, 42);

    manager->reset();
    manager->setWinMultiplier(1);
    grids->pin(tiles, {"B B B B B", "A A A B B", "B B B B B"});  // no multiplier tile now
    calculate(10, 1.5f);
    EXPECT_EQ(wins()[0].reward, 7);
    // Evaluates the same grid again without a reset: the reward starts from the pay table's 5 each
    // time, not from the earlier 7.
    calculate(10, 1.0f);
    EXPECT_EQ(wins()[0].reward, 5);
}

TEST_F(WinManagerTest, TheLargestJackpotWinsAndTheEarlierOnATie) {
    // J (2) on the middle line, L (5) on the top one, J again on the bottom one.
    use(payingTiles(), {"L L L B B", "J J J B B", "J J J A A"});
    calculate(100);
    ASSERT_TRUE(manager->isJackpotWinOccurred());
    EXPECT_EQ(manager->getJackpotWinData().jackpot, 5);
    EXPECT_EQ(manager->getJackpotWinData().winlineId, 1);
    // The fixture's jackpots pay 1000 per unit at this bet: 5 gives 5000, and 2 gives 2000 further
    // down.
    EXPECT_EQ(manager->getJackpotWonAmount(), 5000);
    // Jackpot-only wins pay no credits of their own.
    for (const WinData& win : wins()) {
        EXPECT_EQ(win.winAmount, 0);
    }
    // The jackpot amount goes into the spin's credits although the single wins carry none.
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), 5000);

    // Two equal jackpots: the first one after the reward sort (line order from the filter,
    // largest line first) is kept.
    manager->reset();
    grids->pin(tiles, {"J J J B B", "J J J B B", "B B B B B"});
    calculate(100);
    EXPECT_EQ(manager->getJackpotWinData().jackpot, 2);
    EXPECT_EQ(wins()[0].winlineId, 1);
    EXPECT_EQ(manager->getJackpotWinData().winlineId, 1);
    EXPECT_EQ(manager->getJackpotWonAmount(), 2000);
}

TEST_F(WinManagerTest, AnIneligiblePlayerWinsTheRewardButNoJackpot) {
    std::vector<SlotTile> set = payingTiles();
    // Three A now pay both a reward of 5 and a jackpot of 4, so the two parts can be told apart.
    set[0].winrule = std::make_shared<WinRuleByCountPerWinline>(PayTableByCount{{3, 5, 4}}, new LeftToRightAlgorithm(), false);
    use(set, {"B B B B B", "A A A B B", "B B B B B"});
    // Set after use(), which creates a new provider along with the grids.
    grids->jackpotProvider.eligible = false;
    calculate(100);
    EXPECT_FALSE(manager->isJackpotWinOccurred());
    EXPECT_EQ(manager->getJackpotWinData().jackpot, 0);
    EXPECT_EQ(wins()[0].winAmount, 50);
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), 50);

    grids->jackpotProvider.eligible = true;
    manager->reset();
    calculate(100);
    EXPECT_EQ(manager->getJackpotWonAmount(), 4000);
    EXPECT_EQ(manager->getJackpotWinData().winAmount, 0);  // copied before its credits were set
    // 50 for the reward plus 4000 for the jackpot.
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), 4050);
}

TEST_F(WinManagerTest, CascadeCreditsAddUpUntilTheNextSpin) {
    use(payingTiles(), {"B B B B B", "K K K B B", "B B B B B"});
    calculate(100);
    // A second grid within the same spin: without a reset its 50 is added to the 150 from the
    // three K.
    grids->pin(tiles, {"A A A B B", "B B B B B", "B B B B B"});
    calculate(100);
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), 150 + 50);

    manager->adjustCurrentSpinWinAmount(1000);
    // The second adjustment takes the place of the first, so the sum is 200 + 400 = 600 and not
    // 1600.
    manager->adjustCurrentSpinWinAmount(400);  // replaces
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), 600);

    // The reset drops the adjustment together with the credits and the bet.
    manager->reset();
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), 0);
    EXPECT_EQ(manager->getBet(), 0);
    EXPECT_TRUE(manager->isWinOccurred());  // the wins stay until the next evaluation
}

TEST_F(WinManagerTest, CheckForWinOnlyDetects) {
    use(payingTiles(), {"B B B B B", "K K K B B", "B B B B B"});
    // Finds the win and stores the bet but sets no credits; calculate() would have given 300 for
    // the same grid.
    manager->checkForWin(grids->slot, 200);
    ASSERT_EQ(wins().size(), 1u);
    EXPECT_EQ(wins()[0].winAmount, 0);
    EXPECT_EQ(manager->getBet(), 200);
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), 0);
}

// Wins that carry no tile (an exact position, a group over the whole grid) go through the
// whole evaluation beside line wins.
TEST_F(WinManagerTest, WinsWithoutATileAreEvaluated) {
    std::vector<SlotTile> set = payingTiles();
    set[3].winGroup = "Stars";
    set[3].groupWinrule = std::make_shared<WinRuleByCountPerGrid>(PayTableByCount{{3, 6, 0}}, new ScatterAlgorithm(), true);
    use(set, {"S B S B B", "A A A B S", "B B B B P"});
    // Lies on the cell of P, whose win would rise from 7 to 21 if multipliers applied to wins
    // without a line.
    addMultiplier(4, 2, 3, false);
    calculate(100);
    ASSERT_EQ(wins().size(), 4u);
    // Reward order, stable: P (7), the group (6), A (5), S (4).
    EXPECT_EQ(wins()[0].slotTile, nullptr);
    EXPECT_EQ(wins()[0].reward, 7);
    EXPECT_EQ(wins()[1].groupName, "Stars");
    EXPECT_EQ(wins()[1].slotTile, nullptr);
    EXPECT_EQ(wins()[2].slotTile, &tiles[0]);
    EXPECT_EQ(wins()[3].slotTile, &tiles[3]);
    // A multiplier tile multiplies line wins only.
    EXPECT_EQ(wins()[0].multiplier, 1);
    EXPECT_EQ(manager->getCurrentSpinWinCredits(), 70 + 60 + 50 + 40);
    // Three A, three S and one P; the group win covers the same three S cells, which count once.
    EXPECT_EQ(manager->getWonTilePositionSet().size(), 3u + 3u + 1u);
}

TEST_F(WinManagerTest, WonPositionsAreTheUnionByRowThenReel) {
    use(payingTiles(), {"A A A B B", "A A A A B", "S B B S S"});
    calculate();
    // The wins cover 3 + 4 + 3 cells. The set runs through a row before going to the next, so
    // (1,0) follows (0,0); ordering by reel first would put (0,1) there.
    const auto won = manager->getWonTilePositionSet();
    EXPECT_EQ(std::vector<TilePosition>(won.begin(), won.end()),
              positions({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {3, 2}, {4, 2}}));
}

TEST_F(WinManagerTest, BrokenRulesAreRefused) {
    use(payingTiles(), {"B B B B B", "K K K B B", "B B B B B"});
    // Credits are bet times reward over ten, so a bet of 15 with the reward 15 would give 22.5;
    // bets in steps of ten keep the amount whole.
    expectViolation([&] { calculate(15); }, "Bet is not divisible by 10");
    expectViolation([] { WinManager::getWinAmountFromRewardAndBet(3, 101); }, "Bet is not divisible by 10");
    // The result needs more than 32 bits, so the product has to be formed in 64.
    EXPECT_EQ(WinManager::getWinAmountFromRewardAndBet(3, 1'000'000'000'000), 300'000'000'000);
    expectViolation([&] { manager->setWinlines(nullptr); }, "winlines should not be Null.");

    std::vector<SlotTile> set = payingTiles();
    // The rule still matches three K but pays neither reward nor jackpot, which the evaluation
    // refuses instead of reporting an empty win.
    set[1].winrule = std::make_shared<WinRuleByCountPerWinline>(PayTableByCount{{3, 0, 0}}, new LeftToRightAlgorithm(), false);
    use(set, {"B B B B B", "K K K B B", "B B B B B"});
    expectViolation([&] { calculate(100); }, "There must be a win or jackpot win");

    // Construction without lines is accepted; the missing lines are reported only when the manager
    // evaluates.
    WinManager unconfigured(grids->simulationGrid, grids->stuckChecker, grids->jackpotProvider,
                            grids->transformedChecker);
    expectViolation([&] { unconfigured.calculate(grids->slot, 1.0f, 100); }, "winlines should not be Null.");
}

TEST_F(WinManagerTest, ACopyKeepsItsOwnWins) {
    use(payingTiles(), {"B B B B B", "K K K B B", "B B B B B"});
    calculate(100);
    // Taken while the K win is present; the later evaluation of the blank grid must change only
    // the original.
    WinManager stored = *manager;
    grids->pin(tiles, kBlank);
    calculate(100);
    EXPECT_FALSE(manager->isWinOccurred());
    EXPECT_TRUE(stored.isWinOccurred());
    EXPECT_EQ(stored.getCurrentSpinWinCredits(), 150);
    *manager = stored;
    // Assigning back restores the win that the blank grid had cleared.
    EXPECT_EQ(manager->getWinData().size(), 1u);
}

}  // namespace
