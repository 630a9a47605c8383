/*
 * Drives a pick grid from a tap to the opened box and checks where its boxes stand, reading the
 * outcome from one list of events that the listener and the animator both write to. A test first
 * chooses the layout with useMatrix or useFixedRound and then calls gridOf, because placing the
 * boxes reads that configuration. Since both recorders share the list, the order of a pick, its
 * animation and the opening can be compared directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../support/ScreenSizes.h"
#include "../matches/MatchScenes.h"
#include "GridScenes.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusui/grids/PicksBasedGrid.h"
#include "bonusui/matches/PlayerMatchesSymbol.h"
#include "engine/ui/Layout.h"

using namespace grid_scenes;
using GridType = BonusGameGridAssetsConfig::GridType;

namespace {

class PicksBasedGridTest : public GridFixture {
protected:
    // A pick grid of `slots` coin boxes on the host, placed, listened to and animated.
    PicksBasedGrid* gridOf(size_t slots) {
        useLogic(slots);
        roundAssets.m_boxesPerIndex = {static_cast<int32_t>(slots)};
        PicksBasedGrid* grid = PicksBasedGrid::create(host, roundAssets);
        if (grid == nullptr) return nullptr;
        host->addChild(grid);
        // When placing fails the grid stays a child of the host and null is returned, so a test
        // has to check the result before it uses the grid.
        if (!grid->placeBoxes(1000, looks, logic)) return nullptr;
        grid->setListener(&gridListener);
        // With true the animator keeps the callback of the selected animation in `held`, and the
        // picked box stays closed until a test runs it.
        animator = std::make_shared<RecordingAnimator>(gridListener.events, true);
        grid->setRoundAnimator(animator);
        return grid;
    }
    void useMatrix(int32_t rows, int32_t cols) {
        roundAssets.m_gridConfig.m_type = GridType::MATRIX;
        roundAssets.m_gridConfig.m_nRows = rows;
        roundAssets.m_gridConfig.m_nCols = cols;
    }
    bool tap(IBoxElement* box) {
        engine::ui::Layout* panel = box->getTouchPanel();
        // The centre is taken in the panel's own space and then converted, so the tap follows
        // whatever cell, placeholder or scale the box was given.
        return harness->tapAt(
            panel->toWorldSpace(engine::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2)));
    }

    std::shared_ptr<RecordingAnimator> animator;
};

TEST_F(PicksBasedGridTest, APickReachesTheStrategyBeforeTheSelectedAnimationOpensTheBox) {
    for (const engine::Size frameSize : {engine::Size(2048, 1152), engine::Size(2048, 1536)}) {
        SCOPED_TRACE(frameSize.height);
        startAt(frameSize);
        // The listener is the same in both passes and the whole list is compared below, so events
        // of the first screen would fail the second.
        gridListener.events.clear();
        useMatrix(2, 3);
        PicksBasedGrid* grid = gridOf(4);
        ASSERT_NE(grid, nullptr);
        IBoxElement* third = grid->getBoxes()[2];
        EXPECT_TRUE(tap(third));
        EXPECT_EQ(gridListener.events, (std::vector<std::string>{"picked 2", "selected"}));
        // The callback is still held: the pick is reported, but nothing has opened yet.
        EXPECT_EQ(third->getState(), IBoxElement::eBoxState::closed);

        ASSERT_TRUE(animator->held);
        animator->held();
        EXPECT_EQ(third->getState(), IBoxElement::eBoxState::opened);
        EXPECT_FALSE(third->isOpenedWithoutPick());
        harness->step(box_scenes::kOpenEnd);
        EXPECT_EQ(gridListener.events, (std::vector<std::string>{"picked 2", "selected", "opened 2"}));
    }
}

TEST_F(PicksBasedGridTest, SelectingOnlyPreparesTheRoundForThePlayersPick) {
    useMatrix(1, 2);
    PicksBasedGrid* grid = gridOf(2);
    ASSERT_NE(grid, nullptr);
    // On a pick grid the call ends at the preselection; no box is drawn, so both stay closed.
    grid->selectBox();
    EXPECT_EQ(gridListener.events, (std::vector<std::string>{"preselection"}));
    EXPECT_EQ(grid->getClosedBoxCount(), 2);
}

TEST_F(PicksBasedGridTest, WithoutAnAnimatorAPickOpensTheBoxAtOnce) {
    useMatrix(1, 2);
    PicksBasedGrid* grid = gridOf(2);
    ASSERT_NE(grid, nullptr);
    grid->setRoundAnimator(nullptr);
    grid->getBoxes()[1]->pickBox();
    EXPECT_EQ(grid->getBoxes()[1]->getState(), IBoxElement::eBoxState::opened);
    int done = 0;
    // Both calls must run their callback even with no animator to play anything, or a caller
    // waiting for it would never go on. Two calls, so done is 2.
    grid->applyBoxAnimation(*grid->getBoxes()[1], [&] { ++done; });
    grid->applyMultiplierAnimation([&] { ++done; }, GenericBonusGameOutput{});
    EXPECT_EQ(done, 2);
}

TEST_F(PicksBasedGridTest, AMatrixFillsItsBottomRowFirstOnEveryScreen) {
    for (const engine::Size frameSize : test_support::screenSizes()) {
        SCOPED_TRACE(frameSize.width);
        startAt(frameSize);
        useMatrix(2, 3);
        PicksBasedGrid* grid = gridOf(4);
        ASSERT_NE(grid, nullptr);
        // Three columns and two rows: a screen of 2048 x 1152 gives cells of about 683 x 576,
        // where a 200 x 300 box is scaled by min(3.41, 1.92) = 1.92. Box 3 opens the second row,
        // half a cell from the left and one and a half cells up.
        const float cellWidth = screen().width / 3;
        const float cellHeight = screen().height / 2;
        const std::vector<engine::Vec2> cells = {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}, {0.5f, 1.5f}};
        for (size_t i = 0; i < cells.size(); ++i) {
            const IBoxElement* box = grid->getBoxes()[i];
            EXPECT_EQ(box->getParent(), grid);
            EXPECT_FLOAT_EQ(box->getPositionX(), cells[i].x * cellWidth) << i;
            EXPECT_FLOAT_EQ(box->getPositionY(), cells[i].y * cellHeight) << i;
            // The 200 x 300 box fills its cell's smaller side.
            EXPECT_FLOAT_EQ(box->getScaleX(), std::min(cellWidth / 200, cellHeight / 300)) << i;
        }
    }
}

TEST_F(PicksBasedGridTest, FixedBoxesStandInTheRoundScenesPlaceholdersAndStillTakeTaps) {
    for (const engine::Size frameSize : {engine::Size(2048, 1152), engine::Size(2560, 1080)}) {
        SCOPED_TRACE(frameSize.width);
        startAt(frameSize);
        BasicCSBElement* round = useFixedRound(3);
        ASSERT_NE(round, nullptr);
        engine::Node* background = host->getChildByName("nodeBG");
        roundAssets.m_gridConfig.m_contentScale = 0.5f;
        gridListener.events.clear();
        PicksBasedGrid* grid = gridOf(2);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->getBoxes()[0]->getParent()->getName(), "p0");
        EXPECT_EQ(grid->getBoxes()[1]->getParent()->getName(), "p1");
        EXPECT_FLOAT_EQ(grid->getBoxes()[0]->getScaleX(), 0.5f);
        EXPECT_EQ(boxesUnder(background), 0u);
        EXPECT_EQ(boxesUnder(grid), 0u);
        // Two boxes for three placeholders: the spare one stays empty.
        EXPECT_EQ(boxesUnder(harness->find("**/p2", round)), 0u);

        EXPECT_TRUE(tap(grid->getBoxes()[1]));
        EXPECT_EQ(gridListener.events, (std::vector<std::string>{"picked 1", "selected"}));
    }
}

TEST_F(PicksBasedGridTest, TooFewPlaceholdersStopTheRoundWithNoBoxLeftInItsScene) {
    BasicCSBElement* round = useFixedRound(2);
    ASSERT_NE(round, nullptr);
    // The capture has to exist before gridOf runs, as both messages are logged while the boxes are
    // placed.
    engine::testing::LogCapture log;
    EXPECT_EQ(gridOf(3), nullptr);
    EXPECT_EQ(linesWith(log, "'Grid is too small to place all the boxes'", ""), 1u);
    EXPECT_EQ(linesWith(log, "the boxes cannot be placed on the grid", "RoundScene.csb"), 1u);
    EXPECT_EQ(boxesUnder(round), 0u);
}

TEST_F(PicksBasedGridTest, AMatchRoundsBoxCarriesTheSymbolOfItsLogicBox) {
    // Two logic boxes, the slots reversed: slot 0 shows logic box 1 and its symbol.
    useMatrix(1, 2);
    BonusGameSymbolsAssetsConfig gem;
    gem.m_symbolName = bonusui_test::symbolScene(80).write("Gem.csb");
    BonusGameSymbolsAssetsConfig star;
    star.m_symbolName = bonusui_test::symbolScene(80).write("Star.csb");
    roundAssets.m_symbols = {gem, star};
    // The reversal tells slot and logic index apart: a grid that took symbols by slot would give
    // Gem, Star here, and without the reversal it would pass unnoticed.
    roundAssets.m_gridConfig.m_boxesShuffleStrategy = BonusGameGridAssetsConfig::ShuffleStrategy::REVERSE;
    PicksBasedGrid* grid = gridOf(2);
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> symbols;
    for (IBoxElement* box : grid->getBoxes()) {
        auto* pickable = dynamic_cast<PickableBoxElement*>(box);
        ASSERT_NE(pickable, nullptr);
        ASSERT_NE(pickable->getSymbol(), nullptr);
        symbols.push_back(pickable->getSymbol()->getCsbFile());
    }
    EXPECT_EQ(symbols, (std::vector<std::string>{"Star.csb", "Gem.csb"}));
}

}  // namespace
