/*
 * Drives the box switching of a random-number grid by hand, one fixed time step after another, and
 * reads back which boxes are visible. A test places a grid, constructs the strategy on it, starts
 * a selection with a target box and calls doStep itself; harness frames are stepped only to let
 * the completion callback arrive. The tests count on the strategy reading the selection time from
 * the fixture's config after construction, since they set it between the constructor and select.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "../grids/GridScenes.h"
#include "bonusui/algorithms/RandomNumberSelectionStrategyDefault.h"
#include "bonusui/grids/RandomNumberGrid.h"

using namespace grid_scenes;

namespace {

// Steps of an eighth of a second against a switch every quarter: exact in floats, so a change
// comes every third step (the timer must fall below 0).
constexpr float kStep = 0.125f;

class RandomNumberSelectionStrategyDefaultTest : public GridFixture {
protected:
    // The long selection time keeps the target from cutting in while the switching order is
    // tested; tests about the end of a selection lower it.
    RandomNumberSelectionStrategyDefaultTest() {
        config.m_boxSwitchInterval = 0.25f;
        config.m_selectionDuration = 100.0f;
    }
    // A random-number grid of `boxes` boxes, placed.
    RandomNumberGrid* gridOf(size_t boxes) {
        roundAssets.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::RANDOM_ITEM;
        roundAssets.m_boxesPerIndex = {static_cast<int32_t>(boxes)};
        useLogic(boxes);
        RandomNumberGrid* grid = RandomNumberGrid::create(host, roundAssets);
        // Failure comes back as nullptr because gtest's fatal assertions cannot be used in a
        // function that returns a value; callers assert on the result.
        if (grid == nullptr) return nullptr;
        host->addChild(grid);
        return grid->placeBoxes(1000, looks, logic) ? grid : nullptr;
    }
    // The slots of the visible boxes.
    static std::vector<size_t> visible(const IBoxesGrid& grid) {
        std::vector<size_t> shown;
        for (size_t i = 0; i < grid.getBoxes().size(); ++i) {
            if (grid.getBoxes()[i]->isVisible()) shown.push_back(i);
        }
        return shown;
    }

    BonusGameGridRandomItemConfig config;
};

TEST_F(RandomNumberSelectionStrategyDefaultTest, TheFirstCycleFollowsTheListThenEachCycleIsAFreshPermutation) {
    RandomNumberGrid* grid = gridOf(4);
    ASSERT_NE(grid, nullptr);
    RandomNumberSelectionStrategyDefault strategy(grid, config);
    EXPECT_EQ(visible(*grid), (std::vector<size_t>{0}));
    strategy.select(grid->getBoxes()[2], nullptr);

    std::vector<size_t> changes;
    // At three steps a change, 9 steps finish the first cycle and 36 hold three more cycles of
    // four boxes: 45 steps, with 15 changes at steps 1, 4, 7 and so on up to 43.
    for (int step = 1; step <= 3 * 3 + 3 * 4 * 3; ++step) {
        const IBoxElement* before = strategy.getShownBox();
        strategy.doStep(kStep);
        const std::vector<size_t> shown = visible(*grid);
        ASSERT_EQ(shown.size(), 1u) << step;
        EXPECT_EQ(grid->getBoxes()[shown.front()], strategy.getShownBox());
        // The box stays for two steps after a change, which fits a timer set back to 0.25: it
        // reads 0.125, then 0, and falls below 0 only at the third step.
        if (step % 3 == 1) {
            changes.push_back(shown.front());
        } else {
            EXPECT_EQ(strategy.getShownBox(), before) << step;
        }
    }
    // The change at the first step, then 1, 2, 3 in list order; then three full cycles.
    ASSERT_EQ(changes.size(), 3u + 12u);
    EXPECT_EQ(std::vector<size_t>(changes.begin(), changes.begin() + 3), (std::vector<size_t>{1, 2, 3}));
    for (size_t cycle = 0; cycle < 3; ++cycle) {
        const auto from = changes.begin() + 3 + static_cast<std::ptrdiff_t>(4 * cycle);
        // Four changes that yield a set of four slots cannot contain a repeat; the slices start at
        // changes 3, 7 and 11.
        EXPECT_EQ(std::set<size_t>(from, from + 4), (std::set<size_t>{0, 1, 2, 3})) << cycle;
    }
}

TEST_F(RandomNumberSelectionStrategyDefaultTest, TheTargetShowsInTheStepTheTimeRunsOutAndTheCallbackFollowsOnce) {
    RandomNumberGrid* grid = gridOf(4);
    ASSERT_NE(grid, nullptr);
    RandomNumberSelectionStrategyDefault strategy(grid, config);
    // 0.3 s is no multiple of the quarter: it runs out at the third step, between two changes.
    config.m_selectionDuration = 0.3f;
    int calls = 0;
    // Two steps reach 0.25 s and the third 0.375 s, past the 0.3. Regular changes fall on steps 1
    // and 4, so the jump from slot 1 to slot 3 at step 3 comes from the end of the selection
    // alone.
    strategy.select(grid->getBoxes()[3], [&] { ++calls; });
    strategy.doStep(kStep);
    strategy.doStep(kStep);
    EXPECT_EQ(visible(*grid), (std::vector<size_t>{1}));
    strategy.doStep(kStep);
    EXPECT_EQ(visible(*grid), (std::vector<size_t>{3}));
    EXPECT_EQ(calls, 0);
    harness->step(3);
    EXPECT_EQ(calls, 1);
    // Over: nothing changes any more.
    strategy.doStep(kStep);
    harness->step(3);
    EXPECT_EQ(visible(*grid), (std::vector<size_t>{3}));
    EXPECT_EQ(calls, 1);
}

TEST_F(RandomNumberSelectionStrategyDefaultTest, AOneBoxGridKeepsShowingItsBox) {
    RandomNumberGrid* grid = gridOf(1);
    ASSERT_NE(grid, nullptr);
    RandomNumberSelectionStrategyDefault strategy(grid, config);
    config.m_selectionDuration = 2.0f;
    int calls = 0;
    strategy.select(grid->getBoxes()[0], [&] { ++calls; });
    // 20 steps make 2.5 s, so the 2 s run out within the loop and the box must stay visible
    // through the switching, the stop and the steps after it.
    for (int step = 0; step < 20; ++step) {
        strategy.doStep(kStep);
        EXPECT_EQ(visible(*grid), (std::vector<size_t>{0})) << step;
    }
    harness->step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(visible(*grid), (std::vector<size_t>{0}));
}

TEST_F(RandomNumberSelectionStrategyDefaultTest, ItNeedsAGridWithBoxesAndATargetToStopOn) {
    engine::testing::expectViolation([&] { RandomNumberSelectionStrategyDefault strategy(nullptr, config); },
                                     "'grid' cannot be nullptr here");
    // Created but not passed through placeBoxes, so it holds no boxes.
    RandomNumberGrid* empty = RandomNumberGrid::create(host, roundAssets);
    ASSERT_NE(empty, nullptr);
    engine::testing::expectViolation([&] { RandomNumberSelectionStrategyDefault strategy(empty, config); },
                                     "grid must have at least 1 box");
    RandomNumberGrid* grid = gridOf(2);
    ASSERT_NE(grid, nullptr);
    RandomNumberSelectionStrategyDefault strategy(grid, config);
    // Shorter than one step: had the refused select started a selection, the single step below
    // would end it and the callback would be counted.
    config.m_selectionDuration = 0.1f;
    int calls = 0;
    engine::testing::expectViolation([&] { strategy.select(nullptr, [&] { ++calls; }); },
                                     "cannot switch to nullptr box!");
    // Nothing runs.
    strategy.doStep(kStep);
    harness->step(3);
    EXPECT_EQ(visible(*grid), (std::vector<size_t>{0}));
    EXPECT_EQ(calls, 0);
}

}  // namespace
