/*
 * Runs the win manager over the level's own JSON instead of hand-made tiles. The fixture parses
 * the text and keeps pointers to the "Default" tiles and win lines, which both tests hand to a
 * manager of their own. One test evaluates a written grid and compares each win, the other plays
 * 2000 generated spins twice from one seed and compares the sums.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/PinnedGrid.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "engine/services/FileUtils.h"
#include "level/parser/LevelParser.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/wins/WinManager.h"

namespace {

// The sample level as the game parses it, evaluated by the win manager.
class SampleLevelWinsTest : public SeededSpinTest {
protected:
    void SetUp() override {
        SeededSpinTest::SetUp();
        // The root has to be set before readText, which is given a path relative to it.
        engine::FileUtils::getInstance()->setResourceRoot(SLOT_RESOURCES_DIR);
        parser.parseLevelDataFromText(engine::FileUtils::getInstance()->readText("levels/level1/LevelConfig.json"));
        // Both pointers lead into data the parser owns, so they hold only as long as the parser
        // lives and does not parse again.
        tiles = &parser.getLevelData().tiles.at("Default");
        winlines = parser.getLevelData().winlines.at("Default").get();
    }
    void TearDown() override {
        engine::FileUtils::destroyInstance();
        SeededSpinTest::TearDown();
    }

    // Declared before the parser, whose initializer takes it; members are built in this order and
    // destroyed in reverse.
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    const std::vector<SlotTile>* tiles = nullptr;
    const Winlines* winlines = nullptr;
};

TEST_F(SampleLevelWinsTest, PaysAWrittenGrid) {
    pinned::PinnedGrids grids({"Bar Wild Bar Bell Scatter", "Cherry Cherry Wild Cherry Lemon", "Scatter Bell Seven Scatter Bell"});
    grids.pin(*tiles);
    WinManager manager(grids.simulationGrid, grids.stuckChecker, grids.jackpotProvider, grids.transformedChecker);
    manager.setWinlines(winlines);
    manager.setTiles(tiles);
    manager.calculate(grids.slot, 1.0f, 1000);

    std::map<std::string, int> rewardByWin;
    for (const WinData& win : manager.getWinData()) {
        ASSERT_NE(win.slotTile, nullptr);
        // The line id is part of the key because Bar wins on two lines; the map also makes the
        // comparison independent of the win order.
        rewardByWin[win.slotTile->name + "@" + std::to_string(win.winlineId)] = win.reward;
    }
    // Middle line: four cherries through the wild; top line: three bars; lines 5 and 9 dip
    // through both wilds for three bars and three cherries; three scatters anywhere.
    EXPECT_EQ(rewardByWin, (std::map<std::string, int>{
                               {"Cherry@0", 10}, {"Bar@1", 20}, {"Bar@5", 20}, {"Cherry@9", 5}, {"Scatter@-1", 10}}));
    // At bet 1000 a reward unit is worth 100 credits, so the five wins give 6500.
    EXPECT_EQ(manager.getCurrentSpinWinCredits(), 100 * (10 + 20 + 20 + 5 + 10));
}

// A seeded run of generated outcomes gives the same figures every time.
TEST_F(SampleLevelWinsTest, ASeededRunIsReproducible) {
    const auto run = [&] {
        // Seeding inside the lambda starts both runs from the same state.
        RandomNumberGenerator::seed(4242);
        TileGenerator generator;
        generator.setCurrentTiles(tiles);
        EmptySpacer spacer;
        SimulationGrid simulationGrid(generator, spacer);
        const std::vector<int>& rows = *parser.getLevelData().rowCountsPerReel.at("Default");
        simulationGrid.configure(&rows);
        SlotGrid slot;
        slot.configure(&rows);
        pinned::FakeStuckChecker stuck;
        pinned::FakeTransformedChecker transformed;
        pinned::FakeJackpotProvider jackpot;
        WinManager manager(simulationGrid, stuck, jackpot, transformed);
        manager.setWinlines(winlines);
        manager.setTiles(tiles);

        std::map<std::string, int64_t> creditsByTile;
        int64_t total = 0;
        for (int spin = 0; spin < 2000; ++spin) {
            // Credits add up over evaluations, so without the reset the total would count earlier
            // spins again.
            manager.reset();
            simulationGrid.generateGrid();
            simulationGrid.extractSlotGrid(slot);
            manager.calculate(slot, 1.0f, 100);
            total += manager.getCurrentSpinWinCredits();
            for (const WinData& win : manager.getWinData()) {
                creditsByTile[win.slotTile->name + "@" + std::to_string(win.winlineId)] += win.winAmount;
            }
        }
        return std::pair{total, creditsByTile};
    };
    const auto first = run();
    // Two runs without wins would also be equal; this rules that out.
    EXPECT_GT(first.first, 0);
    EXPECT_EQ(run(), first);
}

}  // namespace
