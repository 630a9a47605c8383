/*
 * Runs the outcome storage of a simulation against a tiny level and checks what it books for each
 * game mode and for the whole run. A spin goes through a fixed sequence: the storage is told the
 * bet, the win manager evaluates the grid or is given a win, the wins are added to pay table
 * cells, and ending the spin books the totals. A current game mode has to be selected first, and a
 * reset drops that selection together with the records. The feature test books triggers,
 * transitions and bonus games by mode name instead, without a spin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TinySimulationLevel.h"
#include "bonusengine/outcome/TransitionReward.h"

namespace {

class SimulatorOutcomeStorageTest : public TinySimulationLevelTest {
protected:
    // The level starts with 1000 credits. The mode is selected here because a spin without a
    // current mode is a contract violation, as the last test shows.
    SimulatorOutcomeStorageTest() : TinySimulationLevelTest(1000) {
        storage.setCurrentGameMode(defaultMode);
    }

    // One spin whose credits the win manager reports as `win` (no jackpot).
    void spin(long long bet, long long win) {
        // The order matters: the reset drops the previous spin's win from the win manager, the
        // adjustment puts in the new one, and ending the spin reads it from there. Without the
        // reset, wins would add up from spin to spin.
        storage.spinIsStarting(bet);
        container().getWinManager().reset();
        container().getWinManager().adjustCurrentSpinWinAmount(win);
        storage.spinIsEnded();
    }

    // Builds one win entry. A tile without a group name goes to the tile's own cells, and a group
    // name sends the win to the group's cells. A reward of 0 makes the storage skip the entry.
    static WinData win(const SlotTile* tile, const std::string& group, int count, long long amount, int reward = 1) {
        WinData data;
        data.slotTile = tile;
        data.groupName = group;
        data.tileCount = count;
        data.winAmount = amount;
        data.reward = reward;
        return data;
    }
};

TEST_F(SimulatorOutcomeStorageTest, ResetLaysOutEachModesPayTable) {
    const SimulatorOutputData& record = storage.getOutputDataPerMode(kDefault);
    ASSERT_EQ(record.tileWinResults.count(1), 1u);
    // Tile 1 has cells for 3 and 4 of a kind, and group G has cells for 3 and 5. The wins in the
    // later tests are chosen around these lengths.
    EXPECT_EQ(record.tileWinResults.at(1).size(), 2u);
    EXPECT_EQ(record.tileWinResults.at(1).at(4).tileName, "A");
    EXPECT_EQ(record.tileWinResults.at(2).at(3).tileName, "J");
    EXPECT_EQ(record.tileWinResults.count(5), 0u);  // B has no pay table
    ASSERT_EQ(record.tileGroupWinResults.at("G").size(), 2u);
    EXPECT_EQ(record.tileGroupWinResults.at("G").at(5).groupName, "G");
    // "Bonus" has no tiles: an empty record.
    EXPECT_TRUE(storage.getOutputDataPerMode("Bonus").tileWinResults.empty());
    EXPECT_EQ(storage.getGameModeNames(), level.gameModeNames);
    EXPECT_EQ(storage.getInitCreditsBalance(), 1000);
    EXPECT_THROW(storage.getOutputDataPerMode("Unknown"), std::out_of_range);

    // Laying out the records looks up a pay table for each group the level uses, so a group whose
    // table is gone stops the reset.
    level.winGroupsPaytables.erase("G");
    expectViolation([&] { storage.reset(0, level); }, "Group paytable not found");
}

TEST_F(SimulatorOutcomeStorageTest, WinsAreCreditedToTheLongestCellNotAboveTheirCount) {
    const SlotTile* a = tile("A");
    // Five of tile A go to its longest cell, 4. Four of group G go to cell 3, because the next
    // cell is 5 and that is above the count. The 999 has reward 0 and must not show up in any
    // total. The last entry has neither tile nor group.
    storage.addWin({win(a, "", 5, 100), win(a, "", 3, 10), win(nullptr, "G", 4, 40), win(a, "", 4, 999, 0),
                    win(nullptr, "", 1, 7)});
    const SimulatorOutputData& record = storage.getOutputDataPerMode(kDefault);
    const TileWinResult& four = record.tileWinResults.at(1).at(4);
    EXPECT_EQ(four.winCount, 1);  // the 5-tile win; the rewardless one is skipped
    EXPECT_EQ(four.totalWin, 100);
    EXPECT_EQ(record.tileWinResults.at(1).at(3).totalWin, 10);
    EXPECT_EQ(record.tileGroupWinResults.at("G").at(3).totalWin, 40);
    EXPECT_EQ(record.tileGroupWinResults.at("G").at(5).winCount, 0);
    // A win at an exact position has a cell of its own.
    ASSERT_EQ(record.preciseWinResults.count(1), 1u);
    EXPECT_EQ(record.preciseWinResults.at(1).tileName, "Precise");
    EXPECT_EQ(record.preciseWinResults.at(1).totalWin, 7);

    // Two tiles are fewer than the shortest cell of 3, so there is no cell to credit and the
    // storage asserts.
    expectViolation([&] { storage.addWin({win(a, "", 2, 5)}); }, "There have to be a win");
    // Bonus games are booked through their own call, so both adding line wins and running a spin
    // are refused while the bonus mode is current.
    storage.setCurrentGameMode(bonusMode);
    expectViolation([&] { storage.addWin({win(a, "", 3, 5)}); }, "Game Mode can not be bonus game");
    expectViolation([&] { spin(10, 0); }, "Game Mode can not be bonus game");
}

// The same tile's and group's wins come back spin after spin: each lands on its own mode's
// cell every time, and after a reset (whose records are new) on the new cells.
TEST_F(SimulatorOutcomeStorageTest, RepeatedWinsReachTheirModesCellsAcrossModesAndResets) {
    const SlotTile* a = tile("A");
    const SlotTile* g1 = tile("G1");
    const SlotTile* g2 = tile("G2");
    // For group G, the counts 3 and 4 both land on cell 3, giving 8 + 9 = 17 from two wins, while
    // the count of 5 fills its own cell with 50.
    const std::vector<WinData> wins{win(a, "", 4, 100), win(g1, "G", 3, 8), win(g2, "G", 4, 9), win(a, "", 3, 10),
                                    win(g2, "G", 5, 50)};
    // The record is looked up by mode name on each call, because a reset replaces the records and
    // a reference taken before it would point to the old one.
    const auto expectCells = [&](const std::string& mode, long long times) {
        const SimulatorOutputData& record = storage.getOutputDataPerMode(mode);
        EXPECT_EQ(record.tileWinResults.at(1).at(4).winCount, times) << mode;
        EXPECT_EQ(record.tileWinResults.at(1).at(4).totalWin, 100 * times) << mode;
        EXPECT_EQ(record.tileWinResults.at(1).at(3).totalWin, 10 * times) << mode;
        // Both tiles of the group, four places on the cell for three.
        EXPECT_EQ(record.tileGroupWinResults.at("G").at(3).winCount, 2 * times) << mode;
        EXPECT_EQ(record.tileGroupWinResults.at("G").at(3).totalWin, 17 * times) << mode;
        EXPECT_EQ(record.tileGroupWinResults.at("G").at(5).totalWin, 50 * times) << mode;
    };
    for (int spin = 0; spin < 3; ++spin) storage.addWin(wins);
    expectCells(kDefault, 3);
    storage.setCurrentGameMode(freeMode);
    storage.addWin(wins);
    expectCells("Free", 1);
    expectCells(kDefault, 3);
    storage.setCurrentGameMode(defaultMode);
    storage.addWin(wins);
    expectCells(kDefault, 4);

    // The same tile pointers are used before and after the reset. Anything remembered from them to
    // a cell has to be forgotten here, or the next wins would go to the replaced records. The mode
    // must be selected again too.
    storage.reset(1000, level);
    storage.setCurrentGameMode(defaultMode);
    storage.addWin(wins);
    expectCells(kDefault, 1);
    expectCells("Free", 0);
}

TEST_F(SimulatorOutcomeStorageTest, FreeSpinBetsStayInTheModeRecord) {
    spin(10, 0);   // a losing paid spin
    spin(10, 30);
    storage.setCurrentGameMode(freeMode);
    spin(10, 20);  // a free spin
    const SimulatorOutputData& combined = storage.getCombinedOutputData();
    EXPECT_EQ(combined.noOfSpins, 3);
    // The two paid spins bet 10 each, and the free spin's 10 stays out of the combined bet. The
    // return is therefore 50 won on 20 bet, or 250 percent. Two of the three spins won, and the
    // free mode's 20 is 40 percent of the 50.
    EXPECT_EQ(combined.totalBet, 20);
    EXPECT_EQ(combined.totalWin, 50);
    EXPECT_EQ(storage.getOutputDataPerMode("Free").totalBet, 10);
    EXPECT_EQ(storage.getOutputDataPerMode(kDefault).noOfSpins, 2);
    EXPECT_DOUBLE_EQ(storage.getRtpInPercents(), 250.0);
    EXPECT_DOUBLE_EQ(storage.getWinFrequencyInPercents(), 200.0 / 3.0);
    EXPECT_EQ(storage.getWinForSpecialGameModes(), 20);
    EXPECT_DOUBLE_EQ(storage.getWinForSpecialGameModesInPercents(), 40.0);
}

TEST_F(SimulatorOutcomeStorageTest, AJackpotIsCountedApartFromTheSpinsWin) {
    pin({"B B B", "J J J", "B B B"});
    WinManager& wins = container().getWinManager();
    storage.spinIsStarting(10);
    wins.calculate(container().getSlotGrid(), 1.0f, 10);
    ASSERT_TRUE(wins.isJackpotWinOccurred());
    storage.addWin(wins.getWinData());
    storage.spinIsEnded();
    const long long jackpot = wins.getJackpotWonAmount();
    // The win manager's spin credits include the jackpot, so it is subtracted to get the line win
    // that the pay table cell holds separately.
    const long long win = wins.getCurrentSpinWinCredits() - jackpot;
    const SimulatorOutputData& combined = storage.getCombinedOutputData();
    EXPECT_EQ(combined.noOfJackpots, 1);
    EXPECT_EQ(combined.totalJackpotWin, jackpot);
    EXPECT_EQ(combined.totalWin, win + jackpot);
    EXPECT_EQ(combined.wins.size(), 1);
    const TileWinResult& cell = storage.getOutputDataPerMode(kDefault).tileWinResults.at(2).at(3);
    EXPECT_EQ(cell.totalJackpotWin, jackpot);
    EXPECT_EQ(cell.totalWin, win);
}

TEST_F(SimulatorOutcomeStorageTest, ACascadeCreditsItsJackpotToThePayTableOnce) {
    pin({"B B B", "J J J", "B B B"});
    WinManager& wins = container().getWinManager();
    // This reference stays valid through both spins because the storage is not reset in between.
    const TileWinResult& cell = storage.getOutputDataPerMode(kDefault).tileWinResults.at(2).at(3);
    for (int spin = 1; spin <= 2; ++spin) {
        storage.spinIsStarting(10);
        wins.reset();
        wins.calculate(container().getSlotGrid(), 1.0f, 10);
        const long long jackpot = wins.getJackpotWonAmount();
        // Every cascade step reports the spin's wins while its jackpot stays recorded.
        storage.addWin(wins.getWinData());
        // The second call hands over the same evaluation again. Its line win counts once more, so
        // the cell gains two wins per spin, but its jackpot was already credited and must not be
        // added twice.
        storage.addWin(wins.getWinData());
        storage.spinIsEnded();
        EXPECT_EQ(cell.totalJackpotWin, spin * jackpot);
        EXPECT_EQ(cell.winCount, 2 * spin);
    }
}

TEST_F(SimulatorOutcomeStorageTest, TwoJackpotsInOneCascadeSpinAreBothBooked) {
    // Both evaluations of a cascade win the jackpot: the spin pays both, and the pay table,
    // the jackpot count and the spin's own win must each hold both as well.
    pin({"B B B", "J J J", "B B B"});
    WinManager& wins = container().getWinManager();
    storage.spinIsStarting(10);
    wins.reset();
    wins.calculate(container().getSlotGrid(), 1.0f, 10);
    const long long first = wins.getJackpotWonAmount();
    storage.addWin(wins.getWinData());
    // There is no reset before this second evaluation, so it belongs to the same spin and its
    // jackpot is a new one. The jackpot amount is read after each evaluation because it covers the
    // latest one, while the spin's jackpot total covers both.
    wins.calculate(container().getSlotGrid(), 1.0f, 10);
    const long long second = wins.getJackpotWonAmount();
    storage.addWin(wins.getWinData());
    storage.spinIsEnded();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(wins.getSpinJackpotCount(), 2);
    EXPECT_EQ(wins.getSpinJackpotWonAmount(), first + second);

    const SimulatorOutputData& record = storage.getOutputDataPerMode(kDefault);
    const TileWinResult& cell = record.tileWinResults.at(2).at(3);
    EXPECT_EQ(cell.totalJackpotWin, first + second);
    EXPECT_EQ(record.noOfJackpots, 2);
    // Wins are counted per spin and jackpots one by one, so this single spin gives one win and two
    // jackpots.
    EXPECT_EQ(record.noOfWins, 1);
    EXPECT_EQ(record.totalJackpotWin, first + second);
    EXPECT_EQ(record.totalWin, wins.getCurrentSpinWinCredits());
    // The spin's win without its jackpots is the two evaluations' line wins.
    ASSERT_EQ(record.wins.size(), 1);
    // The cell's total divided by its win count is the line win of one evaluation, and the spin
    // holds two of them.
    EXPECT_EQ(record.totalWin - record.totalJackpotWin, 2 * cell.totalWin / cell.winCount);
    long long payTable = 0;
    // Adding up line wins and jackpots over the tile cells must give the record's total exactly,
    // so a credit booked twice or lost on the way to the pay table shows up here.
    for (const auto& [id, cells] : record.tileWinResults) {
        for (const auto& [count, result] : cells) payTable += result.totalWin + result.totalJackpotWin;
    }
    EXPECT_EQ(payTable, record.totalWin);
}

TEST_F(SimulatorOutcomeStorageTest, FeatureResultsAndResetForTheNextRun) {
    storage.addGameMode(freeMode);
    storage.addTrigger("Free");
    // A trigger for a name the level does not have is accepted and counted, which makes the total
    // 2. The reset lays out the level's modes again, and this extra record is gone afterwards.
    storage.addTrigger("Elsewhere");
    // The reward carries 8 free spins and a multiplier of 0, which is booked as 1.
    storage.addGenericTransitionWin("Free", TransitionReward{8, 0, 2, ""});
    storage.addGenericBonusGameWin("Bonus", coinlessBonusOutput(3, 1, 2), 500);
    // These credits reach the mode's total without counting a spin, so the spin count of the free
    // mode stays 0.
    storage.addFreeGameWin("Free", 40, false);
    storage.addLevelUpCoins(1000);
    // Later changes to the live mode do not reach the stored copy.
    freeMode->addProperty(std::make_shared<BonusGameNameProperty>("Late"));
    EXPECT_FALSE(storage.getGameModes().at("Free")->hasProperty(GameModeProperty::Type::BonusGameName));
    EXPECT_TRUE(storage.getGameModes().at("Free")->hasProperty(GameModeProperty::Type::FreeSpinCount));

    const SimulatorOutputData& free = storage.getOutputDataPerMode("Free");
    EXPECT_EQ(free.noOfTriggers, 1);
    EXPECT_EQ(free.freeSpinsWon, 8);
    EXPECT_EQ(free.multiplierWon, 1);
    EXPECT_EQ(free.totalWin, 40);
    EXPECT_EQ(free.noOfSpins, 0);
    EXPECT_EQ(storage.getTotalTriggerCount(), 2);
    const SimulatorOutputData& bonus = storage.getOutputDataPerMode("Bonus");
    EXPECT_EQ(bonus.wins.size(), 1);
    EXPECT_EQ(bonus.gemsWon, 3);
    EXPECT_EQ(bonus.noOfJackpots, 1);
    EXPECT_EQ(storage.getCombinedOutputData().totalJackpotWin, 500);
    // This is the free game's 40 plus the 1000 level-up coins. The bonus game's 500 is held in the
    // jackpot total and not in this one.
    EXPECT_EQ(storage.getCombinedOutputData().totalWin, 1040);
    EXPECT_EQ(storage.getLevelUpCoins(), 1000);
    EXPECT_DOUBLE_EQ(storage.getWinForSpecialGameModesInPercents(), 40.0 * 100.0 / 1040.0);
    // No spin has placed a bet in this test, so the return has a divisor of 0 and the storage
    // asserts instead of returning a number.
    expectViolation([&] { (void)storage.getRtpInPercents(); }, "Division by 0");

    storage.reset(200, level);
    EXPECT_EQ(storage.getOutputDataPerMode().count("Elsewhere"), 0u);
    EXPECT_EQ(storage.getOutputDataPerMode("Free").noOfTriggers, 0);
    EXPECT_EQ(storage.getCombinedOutputData().totalWin, 0);
    EXPECT_EQ(storage.getTotalTriggerCount(), 0);
    EXPECT_TRUE(storage.getGameModes().empty());
    expectViolation([&] { spin(10, 0); }, "Current game mode is not set");
}

}  // namespace
