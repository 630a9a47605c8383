/*
 * Drives PopAndDropManager through cascade steps on a real grid with a recording audio backend. A
 * test spins until the state has the wins it needs, shows the grid, then calls popAndDrop and
 * steps frames: the pops' "removeTile" event hides the won tiles, "dropStart" lets their reels
 * fall, and the finish callback comes after the last reel. Starting a step also switches the spin
 * state, so whatever is compared with the old state is read first. Further tests break the
 * preconditions, play skeletons with bad events, and place a pop on a mega tile.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FeatureGridTestSupport.h"
#include "engine/scene/ClippingNode.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/testing/ContractAssertions.h"
#include "levelassets/PopAndDropAnimationData.h"
#include "levelassets/PopAndDropManager.h"
#include "spin/tiles/TileProperty.h"

namespace {

using engine::testing::expectViolation;
using Positions = std::vector<TilePosition>;

std::string text(const TilePosition& position) {
    return std::to_string(position.reel) + "," + std::to_string(position.row);
}

// Level 2's "Cascade" mode pops with "CascadePop" ("tile-pop" of 0.6 s: "removeTile" at 0.2 s,
// "dropStart" at 0.4 s) and "Cascade_Pop_Sound", made to last 10 s here.
class PopAndDropManagerTest : public featuregrid::FeatureGridTest {
protected:
    explicit PopAndDropManagerTest(const std::function<void(std::string&)>& editLevel = nullptr)
        : FeatureGridTest(editLevel) {
        // Long enough that the sound is still playing when a step has finished, which the test of
        // two steps in a row depends on.
        harness.audio().setDuration("Cascade_Pop_Sound.ogg", 10.0);
    }

    // Reels of the current state's won tiles, each with its won rows in ascending order.
    std::map<int, Positions> wonReels() {
        // The map sorts the reels; the rows keep the order in which the won set is walked.
        std::map<int, Positions> reels;
        for (const TilePosition& position : wins().getWonTilePositionSet()) reels[position.reel].push_back(position);
        return reels;
    }
    size_t positionsOverAllWins() {
        size_t count = 0;
        for (const WinData& win : wins().getWinData()) count += win.tilePositions.size();
        return count;
    }
    // A cascade step with at least two reels, one of them with several tiles, and a tile that
    // two wins share.
    bool isRichStep() {
        if (!wins().isWinOccurred()) return false;
        const auto reels = wonReels();
        const bool tallReel =
            std::any_of(reels.begin(), reels.end(), [](const auto& r) { return r.second.size() >= 2; });
        // The sum counts a tile once per win and the set counts it once in all. Two wins of 3
        // tiles with one in common give 6 against 5, so a larger sum means a shared tile.
        return reels.size() >= 2 && tallReel && positionsOverAllWins() > wins().getWonTilePositionSet().size();
    }

    // Built on first use and then kept, so the pending callback and the count of reels to drop
    // carry over from one call to the next within a test.
    PopAndDropManager& manager() {
        if (!m_manager) m_manager.emplace(states(), *provider, modes, levelData().popAndDropAnimationData);
        return *m_manager;
    }
    // A manager whose every pop plays the skeleton `base` (a path without extension).
    PopAndDropManager& managerPopping(const std::string& base) {
        // Default alone is enough, because a mode without an entry of its own falls back to it.
        m_data = PopAndDropAnimationData({{"Default", {base, "Cascade_Pop_Sound"}}});
        m_manager.emplace(states(), *provider, modes, m_data);
        return *m_manager;
    }

    // The pops are returned in the layer's child order, which the tests rely on to match them with
    // tiles.
    std::vector<engine::SkeletonNode*> pops() const {
        std::vector<engine::SkeletonNode*> found;
        for (engine::Node* child : gridLayer()->getTileSpineAnimationLayer()->getChildren()) {
            if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(child)) found.push_back(skeleton);
        }
        return found;
    }
    engine::Vec2 placeOf(const TilePosition& position) const {
        const TilePositionProvider& tiles = gridLayer()->getTilePositionProvider();
        const SpinItem* item = tiles.getSpinItemAtPosition(position);
        return tiles.getPositionByAnimationLayer(gridLayer()->getTileSpineAnimationLayer(), position,
                                                 item->getSplitHeight(), item->getMegaWidth());
    }
    // Matches by part of the file name, so the sound can be given without its folder or extension.
    int opsOnSound(const std::string& op, const std::string& sound) {
        const auto& calls = harness.audio().calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& call) {
            return call.op == op && call.file.find(sound) != std::string::npos;
        }));
    }

    // A step whose pops play the fixture skeleton `file`: its crash-report line, then its rule.
    void expectReportedThenStops(const std::string& file, const std::string& message) {
        enter("Cascade");
        ASSERT_TRUE(spinUntil([&] { return wins().isWinOccurred(); }));
        showGrid();
        const std::string base = std::string(SLOT_TEST_FIXTURES_DIR) + file;
        // Lines are compared whole, so the two spaces after the full stop have to be there.
        const std::string line = "FileName: " + base + ".  " + message;
        // Starting the step succeeds even with a bad skeleton. The rule breaks only while the
        // animation runs, so the violation is expected around the frames that follow and no line
        // may have been logged before them.
        managerPopping(base).popAndDrop([] {});
        EXPECT_EQ(crashLinesWith(line), 0);
        expectViolation([&] { harness.step(40); }, message);
        EXPECT_EQ(crashLinesWith(line), 1) << "the crash-report line comes first";
    }
    int crashLinesWith(const std::string& line) const {
        const std::vector<std::string> lines = javaPart->crashLogLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

private:
    // Declared before m_manager and therefore destroyed after it, so the data outlives the manager
    // it was given to.
    PopAndDropAnimationData m_data;
    std::optional<PopAndDropManager> m_manager;
};

TEST_F(PopAndDropManagerTest, AStepPopsEachWonTileOnceHidesThemAndDropsEveryWonReelBeforeReportingOnce) {
    enter("Cascade");
    ASSERT_TRUE(spinUntil([&] { return isRichStep(); }));
    showGrid();
    // Reels, positions, state and items are all taken before popAndDrop, because afterwards the
    // current state is the next one and its wins are different.
    const std::map<int, Positions> reels = wonReels();
    const auto before = wins().getWonTilePositionSet();
    const auto stateBefore = std::make_pair(states().getStoredStateCount(), states().hasFinalState());
    std::vector<SpinItem*> popped;
    for (const TilePosition& position : before) {
        popped.push_back(gridLayer()->getTilePositionProvider().getSpinItemAtPosition(position));
    }
    int finished = 0;
    manager().popAndDrop([&] { ++finished; });

    // The pops belong to the state before the switch; the reels fill from the next one.
    EXPECT_NE(std::make_pair(states().getStoredStateCount(), states().hasFinalState()), stateBefore);
    // Counts reels, not tiles: won tiles at 0,1 and 0,2 and 1,1 make three pops but only two reels
    // to drop.
    EXPECT_EQ(manager().getSpinLineCountToDrop(), static_cast<int>(reels.size()));
    const auto animations = pops();
    ASSERT_EQ(animations.size(), before.size()) << "a tile two wins share pops once";
    // Walks the pops in step with the sorted reels and rows, so this checks their order as well as
    // their places.
    size_t index = 0;
    for (const auto& [reel, positions] : reels) {
        for (const TilePosition& position : positions) {
            SCOPED_TRACE(text(position));
            EXPECT_EQ(animations[index]->getPosition(), placeOf(position)) << "reels ascending, rows ascending";
            ++index;
        }
    }
    EXPECT_EQ(timesPlayed("Cascade_Pop_Sound"), 1) << "one pop sound however many tiles pop";

    // 11 frames end just short of the 0.2 s event and the 2 after them go past it, which pins the
    // hiding to the event and not to the start of the pop.
    harness.step(11);
    EXPECT_TRUE(std::all_of(popped.begin(), popped.end(), [](SpinItem* item) { return item->isVisible(); }));
    harness.step(2);  // "removeTile" at 0.2 s
    EXPECT_TRUE(std::none_of(popped.begin(), popped.end(), [](SpinItem* item) { return item->isVisible(); }));
    EXPECT_EQ(manager().getSpinLineCountToDrop(), static_cast<int>(reels.size())) << "nothing drops before dropStart";

    // The limit makes a step that never reports fail the next check instead of looping forever.
    for (int frame = 0; frame < 600 && finished == 0; ++frame) harness.step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(manager().getSpinLineCountToDrop(), 0);
    // The callback has to be released by now, since popAndDrop refuses to start while one is still
    // set.
    EXPECT_FALSE(manager().isFinishCallbackPending());
    // Extra frames after the end give a second, unwanted report the chance to show up.
    harness.step(120);
    EXPECT_EQ(finished, 1) << "reported once, after the last reel";
    const std::vector<std::string> crashLines = javaPart->crashLogLines();
    EXPECT_TRUE(std::none_of(crashLines.begin(), crashLines.end(),
                             [](const std::string& line) { return line.find("Pop and drop") != std::string::npos; }));
}

TEST_F(PopAndDropManagerTest, TheNextStepStopsThePopSoundStillPlayingBeforePlayingItAgain) {
    enter("Cascade");
    // Two cascade steps are asked for because the state reached after the first pop must itself
    // have a win to pop; this is confirmed once the first step is over.
    ASSERT_TRUE(spinUntil([&] { return spinner->getCascadeStepCount() >= 2 && manager().isPopAndDropOccurred(); }));
    showGrid();
    int finished = 0;
    manager().popAndDrop([&] { ++finished; });
    for (int frame = 0; frame < 600 && finished == 0; ++frame) harness.step();
    ASSERT_EQ(finished, 1);
    ASSERT_TRUE(manager().isPopAndDropOccurred());
    ASSERT_TRUE(SoundsHandler::isSfxPlaying("Cascade_Pop_Sound"));
    EXPECT_EQ(opsOnSound("stop", "Cascade_Pop_Sound"), 0);

    manager().popAndDrop([&] { ++finished; });
    // The earlier sound is stopped once and the new one opened, so the opens go from 1 to 2 and
    // the sound does not overlap itself.
    EXPECT_EQ(opsOnSound("stop", "Cascade_Pop_Sound"), 1);
    EXPECT_EQ(opsOnSound("open", "Cascade_Pop_Sound"), 2);
    for (int frame = 0; frame < 600 && finished == 1; ++frame) harness.step();
    EXPECT_EQ(finished, 2);
}

TEST_F(PopAndDropManagerTest, APopThatEndsWithoutDropStartIsReportedThenStops) {
    // The skeleton never sends "dropStart", so the fault is noticed only when its animation ends;
    // the frames stepped have to reach that end.
    expectReportedThenStops("PopWithoutDropStart",
                            "Pop and drop animation should have removeTile event and dropStart event defined.");
}

TEST_F(PopAndDropManagerTest, ADropStartBeforeAnyRemoveTileIsReportedThenStops) {
    expectReportedThenStops("PopDropBeforeRemove",
                            "Pop and drop animation should have removeTile event defined before dropStart event.");
}

TEST_F(PopAndDropManagerTest, BrokenStepsStopWithTheirRules) {
    enter("Cascade");
    ASSERT_TRUE(spinUntil([&] { return wins().isWinOccurred(); }));
    showGrid();
    expectViolation([&] { manager().popAndDrop(nullptr); }, "finishCallback != nullptr");
    // No step has begun, as the call above was refused, so the count is 0 and a dropped reel would
    // take it below zero.
    expectViolation([&] { manager().onSpinLineDropped(); }, "m_spinLineCountToDrop > 0");
    expectViolation([&] { manager().popAndDropTiles({}); }, "!reelIndexToWonTilePositions.empty()");
    // A callback that is set but not yet called stands for a step still running. This comes last
    // because it would get in the way of the earlier checks.
    manager().setFinishCallback([] {});
    expectViolation([&] { manager().popAndDrop([] {}); }, "m_finishCallback == nullptr");
}

TEST_F(PopAndDropManagerTest, AStepNeedsPopAndDropInTheModeAndAWin) {
    ASSERT_TRUE(spinUntil([&] { return wins().isWinOccurred(); }));
    showGrid();
    EXPECT_FALSE(manager().isPopAndDropOccurred()) << "a win in the base game, which does not pop";
    // There is a win but the mode does not pop. The next test has the opposite, a mode that pops
    // and no win; a step needs both.
    expectViolation([&] { manager().popAndDrop([] {}); }, "isPopAndDropOccurred()");
}

TEST_F(PopAndDropManagerTest, AStepInAPopAndDropModeNeedsAWin) {
    enter("Cascade");
    ASSERT_TRUE(spinUntil([&] { return !wins().isWinOccurred(); }));
    showGrid();
    expectViolation([&] { manager().popAndDrop([] {}); }, "isPopAndDropOccurred()");
}

// The level cascades, so none of its tiles is a mega tile: here one of its plain tiles becomes a
// 2 × 2 block of the base game.
class PopAndDropMegaTileTest : public PopAndDropManagerTest {
protected:
    // The block's pictures, whole and two rows high, are there before the grid is first built.
    PopAndDropMegaTileTest()
        : PopAndDropManagerTest([this](std::string& text) {
              withMegaTile(text);
              addFrame("12_item_2_2.png", 300, 300);
              addFrame("12_item_2.png", 150, 300);
          }) {}

    static void withMegaTile(std::string& text) {
        // Has to match the level's text character for character, spaces included, or the search
        // finds nothing.
        const std::string plain = R"("Name": "Pearl", "ItemKey": 12, "Probability": { "Default": 10 },)";
        const size_t at = text.find(plain);
        // Leaves the function when the tile is missing, before replace is called with a position
        // outside the text.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, plain.size(),
                     R"("Name": "Pearl", "ItemKey": 12, "Probability": { "Default": [4, 4, 4, 4, 0], "Cascade": 0 },)"
                     R"( "ExtraFlags": { "Default": { "Mega": { "ReelCount": 2, "RowCount": 2 } } },)");
    }
};

TEST_F(PopAndDropMegaTileTest, AMegaTilesPopIsPlacedForTheReelsItSpans) {
    // The 2 × 2 block lands only in the base game, which does not pop; the placement is the same.
    TilePosition mega(0, 0);
    ASSERT_TRUE(spinUntil([&] {
        // Declared inside the predicate, so the search starts afresh for each spin; within a spin
        // it keeps the first whole block and ignores later ones.
        bool found = false;
        states().getSimulationGrid().iterateWith([&](const SimulationTile& tile, const TilePosition& position) {
            // The whole block in sight: a block cut by the window's edge shows as a split tile.
            if (!found && tile.hasProperty(TileProperty::Type::Mega) && !tile.isSplit()) {
                found = true;
                mega = position;
            }
        });
        return found;
    }));
    showGrid();
    const SpinItem* item = manager().getSpinItemAtPosition(mega);
    ASSERT_EQ(item->getMegaWidth(), 2);
    const TilePositionProvider& tiles = gridLayer()->getTilePositionProvider();
    engine::Node* layer = gridLayer()->getTileSpineAnimationLayer(item, mega);
    const engine::Vec2 place = manager().getCustomAnimationPosition(mega, item);
    EXPECT_EQ(place, tiles.getPositionByAnimationLayer(layer, mega, item->getSplitHeight(), 2));
    // Shows that the width matters: if one reel and two gave the same place, the check above would
    // pass even with the width ignored.
    EXPECT_NE(place, tiles.getPositionByAnimationLayer(layer, mega, item->getSplitHeight(), 1));
}

}  // namespace
