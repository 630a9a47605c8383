/*
 * Drives a reel line in cascading mode: a spin that drops the outcome in from above while the old
 * tiles leave, the staggered start and bounce of each fall, the refill after cells are popped, and
 * the swap of a tall item for expanded pieces. The tests take a line from the fixture, start an
 * action on it and step the harness until a stop or callback arrives. The simulation grid must
 * hold its new state before the line acts, because the line's items are compared with it. Item 0
 * is the bottom of the column but row 0 is the top, so on three rows, row r is item 2 - r.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SpinLineTestSupport.h"
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/ContractAssertions.h"
#include "spin/grid/ExpandedTile.h"
#include "spin/grid/SimulationGrid.h"

namespace {

using engine::testing::expectViolation;
using spinlinetest::SpinLineTest;

// The second argument of open turns cascading on. GoogleTest builds a new fixture for each test,
// so no reel state carries over from one to the next.
class CascadingSpinLineTest : public SpinLineTest {
protected:
    CascadingSpinLineTest() { open("level1", true); }

    // Copies the items into owning references, bottom first. An item the line drops stays alive
    // that way, and its parent can still be read.
    std::vector<engine::RefPtr<SpinItem>> itemsOf(const SpinLine* line) {
        return std::vector<engine::RefPtr<SpinItem>>(line->getSpinItems().begin(), line->getSpinItems().end());
    }
};

TEST_F(CascadingSpinLineTest, AnOutcomeFallsInAndPushesTheOldTilesOut) {
    SpinLine* line = lines[2];
    ASSERT_TRUE(line->isCascading());
    EXPECT_EQ(positionsY(line), (std::vector<float>{75, 225, 375}));
    const auto old = itemsOf(line);
    listenForStops();
    pin({"Cherry Cherry Cherry Cherry Cherry", "Lemon Lemon Lemon Lemon Lemon", "Bell Bell Bell Bell Bell"});
    // Row 0 of the simulation grid is the hidden row here. A line that filled its rows from there
    // without skipping it would show this Wild in its top visible row.
    spinner->getSpinnerStateContainer().getSimulationGrid().getSimulationTileReference(TilePosition(2, 0)) =
        SimulationTile(pinned::find(modes.getCurrentTiles(), "Wild"), 1);

    line->startCascadingSpin();
    // The bound of 300 frames, 5 s at 60 frames a second, ends the test if the stop event does not
    // come.
    for (int frame = 0; frame < 300 && stops.empty(); ++frame) harness.step();
    EXPECT_EQ(stops, std::vector<int>{2});
    EXPECT_EQ(played(), std::vector<std::string>{"Reel_Stop"});
    EXPECT_EQ(positionsY(line), (std::vector<float>{75, 225, 375}));
    // The places are the same as before the spin, so only the missing parent proves that the old
    // items were removed and not reused.
    for (const auto& item : old) EXPECT_EQ(item->getParent(), nullptr);
    // The outcome hides a row above its visible ones; the reel shows the visible ones, row by row.
    ASSERT_EQ(simulationGrid().getTopRowForReel(2), 1);
    for (int row = 0; row < 3; ++row) {
        const SlotTile* shown = simulationGrid().getSimulationTileBySlotGridPosition(TilePosition(2, row)).getTile();
        EXPECT_EQ(line->getSpinItems()[static_cast<size_t>(2 - row)]->getTile(), shown) << "row " << row;
        EXPECT_EQ(line->getSpinItemByRow(row), line->getSpinItems()[static_cast<size_t>(2 - row)]);
    }
    // Two further frames would bring out a stop that is announced twice.
    harness.step(2);
    EXPECT_EQ(stops.size(), 1u);
}

// Each moving item starts 0.1 to 0.25 s after the one below it, falls for the time to stop
// (0.5 s) and bounces for 0.2 s.
TEST_F(CascadingSpinLineTest, FallingTilesStartOneAfterAnotherWithRandomGaps) {
    SpinLine* line = lines[0];
    line->addFinalOutcomeTiles();
    RandomNumberGenerator::seed(99u);
    const std::vector<engine::FiniteAction*> actions = line->getCascadingSpinActionsContainer(false);
    ASSERT_EQ(actions.size(), line->getSpinItems().size());
    // The same seed replays the gaps the line drew, provided it draws them in item order and from
    // the same range. Gaps of 0.2 and 0.1 would give durations of 0.7, 0.9 and 1.0.
    RandomNumberGenerator::seed(99u);
    double start = 0;
    for (engine::FiniteAction* action : actions) {
        EXPECT_NEAR(action->getDuration(), start + 0.5 + 0.2, 1e-5);
        const double gap = RandomNumberGenerator::getRandomNumber(0.1, 0.25);
        EXPECT_GE(gap, 0.1);
        EXPECT_LT(gap, 0.25);
        start += gap;
    }
    EXPECT_FLOAT_EQ(actions.front()->getDuration(), 0.7f);
}

TEST_F(CascadingSpinLineTest, AFallingTileOvershootsByAShareOfACellAndSettles) {
    SpinItem* item = lines[0]->getSpinItems()[2];
    // The second argument is the delay, here none. After 30 frames the item has come from 375 to
    // 75, 6 more lift it to 75 + 0.05 × 150 = 82.5, and the last 6 bring it back.
    item->runAction(lines[0]->createCascadingMoveToAction(engine::Vec2(0, 75), 0));
    harness.step(30);
    EXPECT_NEAR(item->getPositionY(), 75, 1e-3);
    harness.step(6);
    EXPECT_NEAR(item->getPositionY(), 75 + 0.05 * kCell, 1e-3);
    harness.step(6);
    EXPECT_NEAR(item->getPositionY(), 75, 1e-3);
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
}

TEST_F(CascadingSpinLineTest, PoppedCellsRefillFromAboveAndEverythingDropsIntoPlace) {
    SpinLine* line = lines[1];
    listenForStops();
    line->startCascadingSpin();
    for (int frame = 0; frame < 300 && stops.empty(); ++frame) harness.step();
    // Taken after the stop, since the spin itself replaces the items the line began with.
    const auto old = itemsOf(line);
    int calls = 0;
    // The spin engine has dropped the reel already: its hidden tile and new ones fall in.
    spinner->getSpinnerStateContainer().getSimulationGrid().popAndDropTiles(
        std::set<TilePosition, CompareByTileRowThenReel>{TilePosition(1, 0), TilePosition(1, 2)});
    // Rows 0 and 2, top row first: item indices 2 and 0.
    line->popAndDropTiles({TilePosition(1, 0), TilePosition(1, 2)}, [&] { ++calls; });
    // With indices 2 and 0 popped, the middle item becomes item 0 and has to fall from 225 to 75.
    // The new ones wait at 600 and 750, above the reel, and fall to 225 and 375.
    const auto& items = line->getSpinItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(old[0]->getParent(), nullptr);
    EXPECT_EQ(old[2]->getParent(), nullptr);
    EXPECT_EQ(items[0], old[1].get());
    EXPECT_FLOAT_EQ(items[1]->getPositionY(), 4 * kCell);
    EXPECT_FLOAT_EQ(items[2]->getPositionY(), 5 * kCell);
    // The new top rows of the outcome, row 0 topmost.
    EXPECT_EQ(items[1]->getTile(), simulationGrid().getSimulationTileBySlotGridPosition(TilePosition(1, 1)).getTile());
    EXPECT_EQ(items[2]->getTile(), simulationGrid().getSimulationTileBySlotGridPosition(TilePosition(1, 0)).getTile());
    // Height and row lookup already describe the final column, although nothing has moved yet.
    EXPECT_EQ(line->getReelHeightInRows(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(line->getSpinItemByRow(row)->getTile(),
                  simulationGrid().getSimulationTileBySlotGridPosition(TilePosition(1, row)).getTile())
            << "row " << row;
    }

    bool wasInPlace = false;
    for (int frame = 0; frame < 200 && calls == 0; ++frame) {
        // Sampled before the step, so when the loop ends it tells whether the column was already
        // at rest one frame before the callback.
        wasInPlace = positionsY(line) == std::vector<float>{75, 225, 375};
        harness.step();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(wasInPlace) << "the callback comes with the last move";
    EXPECT_EQ(positionsY(line), (std::vector<float>{75, 225, 375}));
    harness.step(2);
    EXPECT_EQ(calls, 1);

    expectViolation([&] { line->popAndDropTiles({}, [] {}); }, "!removedTilePositions.empty()");
}

// Built on the base fixture, because the cascading one has already opened its level with cascading
// on.
TEST_F(SpinLineTest, PopAndDropNeedsACascadingReel) {
    open("level1");
    expectViolation([&] { lines[0]->popAndDropTiles({TilePosition(0, 0)}, [] {}); },
                    "PopAndDrop feature is supported only with Cascading spin");
}

TEST_F(CascadingSpinLineTest, AnExpansionOverATallItemGivesOnePiecePerRowInColumnOrder) {
    SpinLine* line = lines[4];
    const SlotTile* bell = pinned::find(modes.getCurrentTiles(), "Bell");
    addFrame(std::to_string(bell->id) + "_item_3.png", 150, 450);
    while (!line->getSpinItems().empty()) line->removeBottomTile();
    line->addTileAtTheTop(SimulationTile(bell, 3));
    // One item fills all three rows, so the pieces cannot replace items one for one: this item has
    // to go and three have to come.
    const engine::RefPtr<SpinItem> tall(line->getSpinItems().front());
    ASSERT_EQ(line->getReelHeightInRows(), 3);

    pin({"Cherry Lemon Bell Bar Seven", "Lemon Bell Bar Seven Seven", "Bell Bar Seven Cherry Seven"});
    SlotTileView view;
    view.spineAnimation = "expanded";
    line->expand(ExpandedTile(pinned::find(modes.getCurrentTiles(), "Seven"), TilePosition(4, 0), false, {1}), view);

    EXPECT_EQ(tall->getParent(), nullptr);
    // Ascending positions show that the pieces are stored bottom first, the order that row lookup
    // relies on.
    EXPECT_EQ(positionsY(line), (std::vector<float>{75, 225, 375}));
    for (const SpinItem* item : line->getSpinItems()) {
        EXPECT_EQ(item->getTile()->name, "Seven");
        EXPECT_EQ(item->getTileView().spineAnimation, "expanded");
        EXPECT_EQ(item->getParent(), line);
    }
    EXPECT_EQ(line->getReelHeightInRows(), 3);
}

}  // namespace
