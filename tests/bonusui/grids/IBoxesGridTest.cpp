/*
 * Drives PicksBasedGrid through its public calls to pin down how slots are dealt their logic boxes
 * and looks, which boxes can be picked, and how closed boxes are opened or revealed. A test first
 * fills `looks`, `logic` and `roundAssets`, then creates the grid on `host`, adds it there and
 * lets placeBoxes build the boxes. Boxes are addressed by slot, their index in getBoxes(). State
 * changes are checked right after a call, while the ends of animations need harness->step, so
 * moving a step changes what a test proves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../support/ScreenSizes.h"
#include "../matches/MatchScenes.h"
#include "GridScenes.h"
#include "bonusui/grids/PicksBasedGrid.h"

using namespace grid_scenes;
using GridType = BonusGameGridAssetsConfig::GridType;
using Shuffle = BonusGameGridAssetsConfig::ShuffleStrategy;

namespace {

// The base's dealing and gating, seen through the pick grid.
class IBoxesGridTest : public GridFixture {
protected:
    // Runs after the base fixture has reset `roundAssets`. A later startAt resets it again and
    // drops these matrix settings.
    IBoxesGridTest() {
        roundAssets.m_gridConfig.m_type = GridType::MATRIX;
        roundAssets.m_gridConfig.m_nRows = 2;
        roundAssets.m_gridConfig.m_nCols = 3;
    }
    // A pick grid of `slots` boxes of one look and one logic box each, placed and listened to.
    PicksBasedGrid* gridOf(size_t slots) {
        // Logic boxes and slot counts must agree before placed() runs. The single entry in
        // m_boxesPerIndex puts look 0 on every slot, so three slots mean {3} and three logic
        // boxes.
        useLogic(slots);
        roundAssets.m_boxesPerIndex = {static_cast<int32_t>(slots)};
        return placed();
    }
    // Returns null when creation or placing fails, so callers assert on the result before using
    // it. The listener is attached only after placing succeeded, so its events start from a
    // finished grid.
    PicksBasedGrid* placed() {
        PicksBasedGrid* grid = PicksBasedGrid::create(host, roundAssets);
        if (grid == nullptr) return nullptr;
        host->addChild(grid);
        if (!grid->placeBoxes(1000, looks, logic)) return nullptr;
        grid->setListener(&gridListener);
        return grid;
    }
    // One entry per box in slot order, so a single comparison covers the whole grid and a failure
    // shows which slot differs.
    static std::vector<IBoxElement::eBoxState> states(const IBoxesGrid* grid) {
        std::vector<IBoxElement::eBoxState> all;
        for (const IBoxElement* box : grid->getBoxes()) all.push_back(box->getState());
        return all;
    }
    static std::vector<bool> pickable(const IBoxesGrid* grid) {
        std::vector<bool> all;
        for (const IBoxElement* box : grid->getBoxes()) all.push_back(box->isPickable());
        return all;
    }
};

// Looks and logic boxes are expanded into two separate slot lists, and each list is reordered by
// its own strategy. In the manual case "2, 0, 1," slot 0 takes logic slot 2, slot 1 takes logic
// slot 0 and slot 2 takes logic slot 1, which turns [0, 1, 1] into {1, 0, 1}. The trailing comma
// there is accepted, unlike the empty entry in "1,,0" that the next test expects to be refused.
TEST_F(IBoxesGridTest, SlotsDealLogicBoxesAndLooksThroughTheirOwnShuffles) {
    struct Case {
        const char* what;
        Shuffle boxes;
        std::string boxesParameters;
        Shuffle looks;
        std::string looksParameters;
        std::vector<int32_t> boxIndices;
        std::vector<int32_t> assetsIndices;
    };
    // "boxes" [2, 1]; logic box 0 once, logic box 1 twice: logic slots [0, 1, 1], look slots [0, 0, 1].
    const std::vector<Case> cases = {
        {"none for both", Shuffle::NONE, "", Shuffle::NONE, "", {0, 1, 1}, {0, 0, 1}},
        {"boxes reversed: slot 0 shows the last logic slot with the first look", Shuffle::REVERSE, "", Shuffle::NONE,
         "", {1, 1, 0}, {0, 0, 1}},
        {"looks reversed", Shuffle::NONE, "", Shuffle::REVERSE, "", {0, 1, 1}, {1, 0, 0}},
        {"looks spread apart", Shuffle::NONE, "", Shuffle::NO_REPEAT, "", {0, 1, 1}, {0, 1, 0}},
        {"a manual order of the slots", Shuffle::MANUAL, "2, 0, 1,", Shuffle::NONE, "", {1, 0, 1}, {0, 0, 1}},
    };
    logic.assign(2, BonusGameBox{});
    logic[1].instances = 2;
    roundAssets.m_boxesPerIndex = {2, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        roundAssets.m_gridConfig.m_boxesShuffleStrategy = c.boxes;
        roundAssets.m_gridConfig.m_boxesShuffleParameters = c.boxesParameters;
        roundAssets.m_gridConfig.m_assetsShuffleStrategy = c.looks;
        roundAssets.m_gridConfig.m_assetsShuffleParameters = c.looksParameters;
        PicksBasedGrid* grid = PicksBasedGrid::create(host, roundAssets);
        ASSERT_NE(grid, nullptr);
        // Starting with a stale 7 shows that buildIndices replaces what the vectors held instead
        // of appending to it.
        std::vector<int32_t> boxIndices = {7};
        std::vector<int32_t> assetsIndices = {7};
        ASSERT_TRUE(grid->buildIndices(logic, boxIndices, assetsIndices));
        EXPECT_EQ(boxIndices, c.boxIndices);
        EXPECT_EQ(assetsIndices, c.assetsIndices);
    }
}

// A refused deal has to leave nothing half done: placeBoxes returns false, one log line carries
// the reason and the round's scene, and no box exists either in the grid's list or in the node
// tree.
TEST_F(IBoxesGridTest, ARoundWhoseDealDoesNotFitBuildsNoGridAndSaysWhy) {
    struct Case {
        const char* message;
        // Spoils one aspect of a round that otherwise fits, with two slots, one look and two logic
        // boxes.
        std::function<void(BonusGameRoundAssetsConfig&)> prepare;
    };
    const std::vector<Case> cases = {
        {"slot 2 has no logic box: the round has 2 box instances",
         [](BonusGameRoundAssetsConfig& round) { round.m_boxesPerIndex = {3}; }},
        {"slot 5 has no logic box: the round has 2 box instances",
         [](BonusGameRoundAssetsConfig& round) {
             round.m_gridConfig.m_boxesShuffleStrategy = Shuffle::MANUAL;
             round.m_gridConfig.m_boxesShuffleParameters = "0, 5";
         }},
        {"slot 1 shows box look 3 of 1",
         [](BonusGameRoundAssetsConfig& round) {
             round.m_gridConfig.m_assetsShuffleStrategy = Shuffle::MANUAL;
             round.m_gridConfig.m_assetsShuffleParameters = "0, 3";
         }},
        {"2 slots but 1 box looks dealt",
         [](BonusGameRoundAssetsConfig& round) {
             // One manual entry deals one look while m_boxesPerIndex {2} asks for two slots; the
             // lengths must match.
             round.m_gridConfig.m_assetsShuffleStrategy = Shuffle::MANUAL;
             round.m_gridConfig.m_assetsShuffleParameters = "0";
         }},
        {"the shuffle of the boxes cannot read \"1,,0\"",
         [](BonusGameRoundAssetsConfig& round) {
             round.m_gridConfig.m_boxesShuffleStrategy = Shuffle::MANUAL;
             round.m_gridConfig.m_boxesShuffleParameters = "1,,0";
         }},
        {"no shuffle strategy 9 for the box looks",
         [](BonusGameRoundAssetsConfig& round) {
             round.m_gridConfig.m_assetsShuffleStrategy = static_cast<Shuffle>(9);
         }},
        // A match round's symbols go by logic box: the second box has none.
        {"logic box 1 has no symbol: the round has 1",
         [](BonusGameRoundAssetsConfig& round) {
             BonusGameSymbolsAssetsConfig symbol;
             symbol.m_symbolName = bonusui_test::symbolScene(80).write("Gem.csb");
             round.m_symbols = {symbol};
         }},
        {"Placing algorithm is not registered for current grid type",
         [](BonusGameRoundAssetsConfig& round) { round.m_gridConfig.m_type = GridType::CIRCULAR_WHEEL; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Rebuilt for every case, as a shuffle or symbol list set by the previous one would
        // otherwise fail this round for the wrong reason. The scene name has to be set again
        // because the log check looks for it.
        roundAssets = BonusGameRoundAssetsConfig{};
        roundAssets.m_csbFile = "RoundScene.csb";
        roundAssets.m_gridConfig.m_type = GridType::MATRIX;
        roundAssets.m_gridConfig.m_nRows = 2;
        roundAssets.m_gridConfig.m_nCols = 3;
        roundAssets.m_boxesPerIndex = {2};
        useLogic(2);
        c.prepare(roundAssets);
        PicksBasedGrid* grid = PicksBasedGrid::create(host, roundAssets);
        ASSERT_NE(grid, nullptr);
        host->addChild(grid);
        engine::testing::LogCapture log;
        EXPECT_FALSE(grid->placeBoxes(1000, looks, logic));
        EXPECT_EQ(linesWith(log, c.message, "RoundScene.csb"), 1u);
        EXPECT_TRUE(grid->getBoxes().empty());
        // Counts in the node tree, so a box that is missing from getBoxes() but still attached
        // would be noticed.
        EXPECT_EQ(boxesUnder(host), 0u);
        // Takes the failed grid off the host, so the next case's count covers its own grid alone.
        grid->removeFromParent();
        harness->step();
    }
}

TEST_F(IBoxesGridTest, ABoxThatCannotBeBuiltLeavesNoBoxOfTheRoundBehind) {
    // The second look's scene has no touch panel: the first slot's box was built already.
    useLogic(2);
    // One slot per look: slot 0 gets the intact look 0 and slot 1 the broken look 1, so the
    // failure comes after a box has been built.
    roundAssets.m_boxesPerIndex = {1, 1};
    looks.push_back(boxAssets);
    box_scenes::BoxSceneParts broken;
    broken.touchPanel = false;
    looks[1].m_csbFile = box_scenes::boxScene(broken).write("BrokenBox.csb");
    PicksBasedGrid* grid = PicksBasedGrid::create(host, roundAssets);
    ASSERT_NE(grid, nullptr);
    host->addChild(grid);
    engine::testing::LogCapture log;
    EXPECT_FALSE(grid->placeBoxes(1000, looks, logic));
    EXPECT_EQ(linesWith(log, "'touchPanel' is missing", "BrokenBox.csb"), 1u);
    EXPECT_TRUE(grid->getBoxes().empty());
    EXPECT_EQ(boxesUnder(host), 0u);
}

TEST_F(IBoxesGridTest, PickingNeverComesBackToAnOpenedOrRevealedBox) {
    PicksBasedGrid* grid = gridOf(3);
    ASSERT_NE(grid, nullptr);
    grid->getBoxes()[0]->openBox(nullptr, false);
    grid->getBoxes()[1]->revealReward(nullptr);
    // Switching picking off and on again is the risky moment: turning it on must reach closed
    // boxes only, not restore every slot.
    grid->allowPicking(false);
    EXPECT_EQ(pickable(grid), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(grid->isPickingAllowed());
    grid->allowPicking(true);
    EXPECT_EQ(pickable(grid), (std::vector<bool>{false, false, true}));
    // Opened and revealed boxes both stop counting as closed, so three slots less one of each
    // leaves 1.
    EXPECT_EQ(grid->getClosedBoxCount(), 1);
    EXPECT_FALSE(grid->areAllBoxesOpened());
}

TEST_F(IBoxesGridTest, RevealingTheUnpickedBoxesEndsWithTheLastReveal) {
    // Slots 0–2 reveal over ten frames, slot 3 has no "Reveal" and finishes at once: `done`
    // rides on slot 3, the last closed box, so it runs in the call.
    looks.push_back(boxAssets);
    looks[0].m_csbFile = boxSceneRevealing(true).write("Revealing.csb");
    looks[1].m_csbFile = boxSceneRevealing(false).write("NotRevealing.csb");
    useLogic(4);
    // Slots 0 to 2 take look 0 and slot 3 takes look 1, the one without a reveal animation.
    roundAssets.m_boxesPerIndex = {3, 1};
    PicksBasedGrid* grid = placed();
    ASSERT_NE(grid, nullptr);
    // Already opened, so the reveal must pass over slot 1; it stays `opened` in the states below.
    grid->getBoxes()[1]->openBox(nullptr, false);
    int done = 0;
    grid->showUnrevealedBoxes([&] { ++done; });
    EXPECT_EQ(done, 1);
    using State = IBoxElement::eBoxState;
    EXPECT_EQ(states(grid), (std::vector<State>{State::revealed, State::opened, State::revealed, State::revealed}));
    EXPECT_EQ(pickable(grid), (std::vector<bool>{false, false, false, false}));
    // Long enough for the ten-frame reveals of slots 0 and 2 to end, which must not run `done` a
    // second time.
    harness->step(20);
    EXPECT_EQ(done, 1);

    // Nothing closed is left: `done` at once, and an empty one is not called.
    grid->showUnrevealedBoxes([&] { ++done; });
    EXPECT_EQ(done, 2);
    grid->showUnrevealedBoxes(nullptr);
    EXPECT_TRUE(grid->areAllBoxesOpened());
}

TEST_F(IBoxesGridTest, WithThreeClosedBoxesTheRevealEndsOnTheirAnimation) {
    looks[0].m_csbFile = boxSceneRevealing(true).write("Revealing.csb");
    PicksBasedGrid* grid = gridOf(3);
    ASSERT_NE(grid, nullptr);
    int done = 0;
    grid->showUnrevealedBoxes([&] { ++done; });
    // Eight frames fall short of the reveal, and four more carry it past its end. Three boxes
    // finish, yet `done` counts 1, so it belongs to the whole reveal and not to each box.
    harness->step(8);
    EXPECT_EQ(done, 0);
    harness->step(4);
    EXPECT_EQ(done, 1);
    harness->step(20);
    EXPECT_EQ(done, 1);
}

TEST_F(IBoxesGridTest, OpeningAllBoxesOpensTheClosedOnesWithoutAPick) {
    PicksBasedGrid* grid = gridOf(3);
    ASSERT_NE(grid, nullptr);
    // Revealed beforehand, so openAllBoxes must leave slot 2 as it is: no change to `opened`, no
    // mark as opened without a pick and no event.
    grid->getBoxes()[2]->revealReward(nullptr);
    grid->openAllBoxes(true);
    using State = IBoxElement::eBoxState;
    EXPECT_EQ(states(grid), (std::vector<State>{State::opened, State::opened, State::revealed}));
    EXPECT_TRUE(grid->getBoxes()[0]->isOpenedWithoutPick());
    EXPECT_FALSE(grid->getBoxes()[2]->isOpenedWithoutPick());
    EXPECT_EQ(pickable(grid), (std::vector<bool>{false, false, false}));
    // The states above already hold before a frame has run; the events are compared once the
    // opening animation has had its full length.
    harness->step(box_scenes::kOpenEnd);
    // The boxes report their opening, never a pick.
    EXPECT_EQ(gridListener.events, (std::vector<std::string>{"opened 0", "opened 1"}));
}

// With no slots, placing still succeeds and "all opened" holds because nothing is closed. `done`
// must run at once, or a round waiting for it would never go on.
TEST_F(IBoxesGridTest, AnEmptyGridHasAllItsBoxesOpened) {
    PicksBasedGrid* grid = gridOf(0);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->getBoxes().empty());
    EXPECT_EQ(grid->getClosedBoxCount(), 0);
    EXPECT_TRUE(grid->areAllBoxesOpened());
    int done = 0;
    grid->showUnrevealedBoxes([&] { ++done; });
    EXPECT_EQ(done, 1);
}

TEST_F(IBoxesGridTest, AGridIsAsLargeAsItsHostOnEveryScreen) {
    for (const engine::Size frameSize : test_support::screenSizes()) {
        SCOPED_TRACE(frameSize.width);
        // Replaces `host` and `roundAssets`, so the grid has to be created after it, from the new
        // values.
        startAt(frameSize);
        PicksBasedGrid* grid = PicksBasedGrid::create(host, roundAssets);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->getContentSize(), screen());
        EXPECT_EQ(grid->getHostNode(), host);
    }
    // Without a host there is nothing to take a size from, and create returns null.
    EXPECT_EQ(PicksBasedGrid::create(nullptr, roundAssets), nullptr);
}

}  // namespace
