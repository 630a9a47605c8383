/*
 * Checks how sticky tiles held by the spin logic appear on the grid layer: where their items sit,
 * how they glide or bounce between reels, how they return to a reel on expiry, and what they play
 * while the reels spin. A test makes a tile with stickyCherry(), registers it with stick() and,
 * where it needs the view, calls addStickyTileViews(). Movement and expiry are applied to the
 * processor's data first, and the next startSpin() makes the views follow.
 */
#include <memory>
#include <string>
#include <vector>

#include "GridLayerTestSupport.h"
#include "engine/testing/ContractAssertions.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "spin/sticky/StickySlotTile.h"
#include "spin/sticky/StickyTileProcessor.h"

namespace {

using engine::testing::expectViolation;

// Level 1's grid layer with sticky tiles placed by hand where the spin engine would put them:
// copies of the Cherry (id 1) that carry a sticky flag. Reels are 150 wide and 160 apart, so
// the centre of reel r, row w is (160 r + 75, 375 − 150 w) in the grid layout.
class StickyTileViewManagerTest : public gridlayertest::GridLayerTest {
protected:
    StickyTileViewManagerTest() { openGrid("level1"); }

    // A Cherry that sticks for `duration` spins and steps `reelStep` reels a spin.
    const SlotTile* stickyCherry(int reelStep = 0, int duration = 3, int height = 1) {
        // A copy is changed, so the level's own tile keeps its flags.
        auto tile = std::make_unique<SlotTile>(modes.getCurrentTiles()[0]);
        auto flag = std::make_shared<StickyExtraFlag>();
        flag->duration = duration;
        // A step of 0 leaves the direction unconfigured, so the tile stays on its reel; negative
        // steps count as configured and go left.
        flag->directionData.isConfigured = reelStep != 0;
        flag->directionData.reel = reelStep;
        tile->extraFlags.stickyExtraFlag = flag;
        if (height > 1) {
            auto stacked = std::make_shared<StackedExtraFlag>();
            stacked->heights = {height};
            tile->extraFlags.stackedExtraFlag = stacked;
            // A stacked tile needs a picture of its full height: height 3 gives "1_item_3.png" at
            // 150 × 450.
            addFrame("1_item_" + std::to_string(height) + ".png", 150, 150 * height);
        }
        // The vector owns the tiles through pointers, so an address returned earlier stays valid
        // when the vector grows.
        tiles.push_back(std::move(tile));
        return tiles.back().get();
    }
    // The spinner exposes its processor as const, while these tests have to add, expire and reset
    // sticky tiles themselves.
    StickyTileProcessor& processor() { return const_cast<StickyTileProcessor&>(spinner->getStickyTileProcessor()); }
    // The height is given apart from the tile's own stacked flag, so a plain tile can also be
    // stuck over several rows. The returned shared pointer keeps the entry alive even after the
    // processor drops it.
    std::shared_ptr<StickySlotTile> stick(const SlotTile* tile, int reel, int row, int height = 1) {
        processor().addStickyTileForSlotTile(tile, TilePosition(reel, row), {height});
        return processor().getStickyDataArray().back();
    }
    // The engine's next spin start for the sticky tiles: each moves (not on the spin it stuck).
    void moveStickies(int times = 2) {
        for (int i = 0; i < times; ++i) {
            for (const auto& tile : processor().getStickyDataArray()) tile->update(5, 3);
        }
    }
    engine::Node* container() { return gridLayer->getStickyTileViewManager().getStickyTileContainer(); }
    // Row 0 is the top row, so y falls as the row grows: reel 1, row 1 gives (235, 225).
    static engine::Vec2 centre(int reel, int row) {
        return engine::Vec2(160.0f * static_cast<float>(reel) + 75.0f, 375.0f - 150.0f * static_cast<float>(row));
    }
    void withStuckView(const std::string& file, const std::string& sound) {
        SlotTileView view;
        view.spineAnimationStateStuckFileName = file;
        view.spineAnimationSoundStateStuck = sound;
        setAllViews(view);
    }
    // Counts looping sounds since recording began, so a test with several spins has to compare the
    // counts before and after.
    int openedLooping(const std::string& name) {
        int count = 0;
        for (const auto& call : harness.audio().calls()) {
            if (call.op == "open" && call.file.find(name) != std::string::npos && call.loop) ++count;
        }
        return count;
    }

    std::vector<std::unique_ptr<SlotTile>> tiles;
};

TEST_F(StickyTileViewManagerTest, AStickyTileSitsOnItsBottomCellOnceAndMustFitItsReel) {
    const SlotTile* cherry = stickyCherry();
    // Height 2 from row 0 covers rows 0 and 1. The item is placed at the lower one, yet a lookup
    // at row 0 must find it too.
    stick(cherry, 1, 0, 2);
    gridLayer->addStickyTileViews(true);
    gridLayer->addStickyTileViews(true);
    ASSERT_EQ(container()->getChildrenCount(), 1u) << "added once";
    EXPECT_EQ(container()->getChildren().at(0)->getPosition(), centre(1, 1));
    EXPECT_TRUE(gridLayer->isPositionCoveredByStuckSpinItem(TilePosition(1, 1)));
    EXPECT_EQ(gridLayer->getSpinItemAtPosition(TilePosition(1, 0)), container()->getChildren().at(0));

    // Starting at row 2, a height of 2 would need row 3, but the last row is 2.
    stick(cherry, 3, 2, 2);
    expectViolation([&] { gridLayer->addStickyTileViews(true); },
                    "Invalid row index. Assume the stacked tile to be in grid entirely.");
}

TEST_F(StickyTileViewManagerTest, TheLayersAreRequired) {
    StickyTileViewManager& manager = gridLayer->getStickyTileViewManager();
    // Each layer is left out in turn, with a valid node as the other, so each check is tested by
    // itself.
    expectViolation([&] { manager.init(nullptr, container()); }, "can't be null.");
    expectViolation([&] { manager.init(container(), nullptr); }, "can't be null.");
}

TEST_F(StickyTileViewManagerTest, AMovedTileGlidesOverAllReelsFastStopTime) {
    stick(stickyCherry(1), 1, 0);
    gridLayer->addStickyTileViews(true);
    // The node is fetched before the move, so the later checks also prove that this same item
    // travels and is not replaced by a new one.
    engine::Node* item = container()->getChildren().at(0);
    moveStickies();
    ASSERT_EQ(processor().getStickyDataArray()[0]->getPosition().reel, 2);
    listenForEnds();
    startSpin(-1, false);
    stepTo(0.5);
    // Halfway between x = 235 and x = 395 is 315. The tolerance is slightly more than one 1/60 s
    // frame of this glide, which is about 2.7 units.
    EXPECT_NEAR(item->getPositionX(), (centre(1, 0).x + centre(2, 0).x) / 2, 3.0f);
    stepTo(1.0);
    EXPECT_EQ(item->getPosition(), centre(2, 0)) << "five reels × 0.2 s";
    stepUntilEnded();
}

TEST_F(StickyTileViewManagerTest, ATileThatBouncesOffTheEdgeGoesThereFirstThenBack) {
    // Three reels right from reel 3 of five: one to the right edge, then two back to reel 2.
    stick(stickyCherry(3), 3, 0);
    gridLayer->addStickyTileViews(true);
    engine::Node* item = container()->getChildren().at(0);
    moveStickies();
    const StickySlotTile& moved = *processor().getStickyDataArray()[0];
    ASSERT_EQ(moved.getPosition().reel, 2);
    // The final reel alone would not tell a bounce from a plain step left, as both end on reel 2.
    // The flag is what shows that the path goes by the edge.
    ASSERT_TRUE(moved.isReelBounced());
    listenForEnds();
    startSpin(-1, false);
    stepTo(1.0 / 6.0);
    // The first leg is one reel out of three and takes 1/3 s, so at 1/6 s the item is midway
    // between 555 and 715, at 635.
    EXPECT_NEAR(item->getPositionX(), (centre(3, 0).x + centre(4, 0).x) / 2, 3.0f);
    stepTo(1.0 / 3.0);
    EXPECT_NEAR(item->getPositionX(), centre(4, 0).x, 3.0f) << "the edge after a third of the time";
    stepTo(1.0);
    EXPECT_EQ(item->getPosition(), centre(2, 0));
    stepUntilEnded();
}

TEST_F(StickyTileViewManagerTest, AnExpiredTileIsHandedToItsReelWhereItShows) {
    // With a duration of 1, a single update uses the tile up. The entry is kept here so that it
    // can be updated directly.
    const auto sticky = stick(stickyCherry(0, 1), 2, 1);
    gridLayer->addStickyTileViews(true);
    engine::Node* item = container()->getChildren().at(0);
    SpinItem* reelItem = lines[2]->getSpinItemByRow(1);
    // Unequal scales make the handover visible: under a parent at 0.5 the item needs a scale of
    // 1.6 of its own to keep showing at 0.8. With both at 1, a missing conversion would go
    // unnoticed.
    reelItem->setScale(0.5f);
    item->setScale(0.8f);
    // Taken before the handover and compared before any frame is stepped, because afterwards the
    // item moves along with its reel.
    const engine::Vec2 world = item->getParent()->toWorldSpace(item->getPosition());
    sticky->update(5, 3);
    processor().removeExpiredStickyTiles();
    listenForEnds();
    startSpin(-1, false);
    EXPECT_EQ(item->getParent(), reelItem);
    EXPECT_EQ(container()->getChildrenCount(), 0u);
    EXPECT_FALSE(gridLayer->isPositionCoveredByStuckSpinItem(TilePosition(2, 1)));
    const engine::Vec2 now = item->getParent()->toWorldSpace(item->getPosition());
    EXPECT_NEAR(now.x, world.x, 0.01f);
    EXPECT_NEAR(now.y, world.y, 0.01f);
    EXPECT_FLOAT_EQ(item->getScale() * reelItem->getScale(), 0.8f) << "the same size on screen";
    stepUntilEnded();
}

TEST_F(StickyTileViewManagerTest, StuckTilesLoopTheirAnimationAndOneSoundWhileTheReelsSpin) {
    struct Case {
        int height;
        std::string animation;
    };
    const std::string file = writeSkeleton("Stuck", {"loop_sticky_spin", "loop_3_sticky_spin"});
    withStuckView(file, "fx-bee");
    listenForEnds();
    for (const Case& c : {Case{1, "loop_sticky_spin"}, Case{3, "loop_3_sticky_spin"}}) {
        SCOPED_TRACE(c.animation);
        // The cases share one grid, so the items, animations, sounds and sticky entries of the
        // previous case are all cleared before new tiles are stuck.
        gridLayer->clearStickyTileContainer();
        EXPECT_FALSE(gridLayer->isPositionCoveredByStuckSpinItem(TilePosition(0, 0))) << "no pair outlives its item";
        gridLayer->getStickyTileViewManager().clearAnimationsAndStopSounds();
        processor().reset(&rows, &modes.getCurrentTiles());
        const SlotTile* cherry = stickyCherry(0, 5, c.height);
        for (int reel : {0, 2, 4}) stick(cherry, reel, 0, c.height);
        gridLayer->addStickyTileViews(true);
        const int soundsBefore = openedLooping("fx-bee");
        startSpin(-1, false);
        const auto animations = skeletonsIn(gridLayer->getStickyTileViewManager().getStickyTileAnimationLayer());
        // Three reels hold a stuck tile, so height 1 gives 3 animations and height 3 gives 9, each
        // playing the animation named for its height.
        ASSERT_EQ(animations.size(), 3u * static_cast<size_t>(c.height)) << "one per covered position";
        for (engine::SkeletonNode* animation : animations) {
            EXPECT_EQ(animation->getLocalZOrder(), 1);
            ASSERT_NE(animation->getCurrent(), nullptr);
            EXPECT_EQ(animation->getCurrent()->animation, c.animation);
            EXPECT_TRUE(animation->getCurrent()->loop);
        }
        // The still items are hidden while the animations take their place, and are shown again
        // once the spin has ended.
        for (engine::Node* item : container()->getChildren()) EXPECT_FALSE(item->isVisible());
        EXPECT_EQ(openedLooping("fx-bee") - soundsBefore, 1) << "one sound for every stuck tile";
        // The id is read while the sound is playing, so that the stop call recorded later can be
        // matched to this very sound.
        const int soundId = gridLayer->getStickyTileViewManager().getStuckTileSoundId();
        EXPECT_NE(soundId, -1);

        stepUntilEnded();
        for (engine::SkeletonNode* animation : animations) EXPECT_FALSE(animation->isVisible());
        for (engine::Node* item : container()->getChildren()) EXPECT_TRUE(item->isVisible());
        bool stopped = false;
        for (const auto& call : harness.audio().calls()) stopped = stopped || (call.op == "stop" && call.audioId == soundId);
        EXPECT_TRUE(stopped);
        gridLayer->getStickyTileViewManager().reset();
    }
}

TEST_F(StickyTileViewManagerTest, WithoutAStuckFileOrStuckTilesNothingPlays) {
    withStuckView("", "fx-bee");
    stick(stickyCherry(), 1, 1);
    gridLayer->addStickyTileViews(true);
    listenForEnds();
    startSpin(-1, false);
    EXPECT_TRUE(skeletonsIn(gridLayer->getStickyTileViewManager().getStickyTileAnimationLayer()).empty());
    // No animation stands in for the item here, so it must stay visible during the spin. The sound
    // id of -1 means that no stuck sound is playing.
    EXPECT_TRUE(container()->getChildren().at(0)->isVisible());
    EXPECT_EQ(openedLooping("fx-bee"), 0);
    EXPECT_EQ(gridLayer->getStickyTileViewManager().getStuckTileSoundId(), -1);
    stepUntilEnded();
}

TEST_F(StickyTileViewManagerTest, AStuckTileDoesNotBounceWhenItsReelLands) {
    SlotTileView view;
    view.programmaticReelStopAnimationId = ProgrammaticAnimationId::Scale;
    // The views are set before the spin so that the items it brings in carry the landing
    // animation.
    setAllViews(view);
    listenForEnds();
    startSpin();
    stepUntilEnded();  // the reels now show items that bounce on landing
    stick(stickyCherry(), 0, 0);
    stick(stickyCherry(), 0, 1);
    stick(stickyCherry(), 0, 2);
    stick(stickyCherry(), 1, 2);
    // Each reel has three rows, and a stuck cell takes its item off the list: 3 - 3 = 0, 3 - 1 = 2
    // and 3 - 0 = 3. No sticky views are added in this test, so the processor's entries alone are
    // enough to exclude a cell.
    EXPECT_EQ(gridLayer->getScaleOnReelStopSpinItems(0).size(), 0u);
    EXPECT_EQ(gridLayer->getScaleOnReelStopSpinItems(1).size(), 2u);
    EXPECT_EQ(gridLayer->getScaleOnReelStopSpinItems(2).size(), 3u);
}

}  // namespace
