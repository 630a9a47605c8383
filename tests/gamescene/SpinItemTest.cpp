/*
 * Checks the items SpinItemFactory makes from a SimulationTile: which class is chosen, which
 * frame, anchor, scale and view the item gets, and what stops the factory. The fixture prepares
 * one tile with its frame, the tile views, a grid of five reels and the factory, and tests add
 * further frames or flags before asking for an item. All of them share the global sprite frame
 * cache, where ruby and nudge items also store the pictures they compose, so what an earlier item
 * left there decides what a later one does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/testing/ContractAssertions.h"
#include "engine/text/Label.h"
#include "engine/textures/SpriteFrameCache.h"
#include "gamescene/ClassicNudgeSpinItem.h"
#include "gamescene/CustomAnimationPostfixes.h"
#include "gamescene/EmptySpinItem.h"
#include "gamescene/RubySpinItem.h"
#include "gamescene/SlotGridStructure.h"
#include "gamescene/SpinItemFactory.h"
#include "gamescene/SplitSpinItem.h"
#include "gamescene/TapTileSpinItem.h"
#include "GridTestSupport.h"
#include "level/extraflags/ClassicNudgExtraFlag.h"
#include "level/extraflags/MultiplierExtraFlag.h"
#include "level/extraflags/RubyExtraFlag.h"
#include "level/extraflags/StackedSingleExtraFlag.h"
#include "level/extraflags/TapTileExtraFlag.h"
#include "levelassets/LevelAssetsData.h"
#include "spin/random/TileGenerator.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"
#include "spin/tiles/ReplacedByMysteryProperty.h"
#include "spin/tiles/ReplacedByTransformProperty.h"

namespace {

using engine::testing::expectViolation;

class SpinItemTest : public gridtest::GridTest {
protected:
    // The frame goes in first, since the grid measures its cell from it: 150 by 150. The views
    // must exist for the ids the tests use, and the factory comes last because it needs the grid.
    SpinItemTest() {
        addFrame("12_item.png", 150, 150);
        for (int key : {12, 20, 21, 22}) {
            assets.tileIdToTileViewPropertiesMap[key].addTileView(TileViewDataKey::Default, SlotTileView(), key);
            assets.tileIdToTileViewPropertiesMap[key].addTileView(TileViewDataKey::Multiplier, SlotTileView(), key);
        }
        grid = std::make_shared<SlotGridStructure>(gridLayout(5), &rows, std::vector<SlotTile>{tile}, false,
                                                   gameplaySettings());
        factory = std::make_unique<SpinItemFactory>(assets, grid, generator);
    }

    SpinItem* itemOf(const SimulationTile& simulationTile, int reel = 0) {
        // The tile is made into an item for the given reel, 0 unless a test is about the reel
        // index itself.
        return factory->createSpinItemFromSimulationTile(simulationTile, reel);
    }

    // Compares frame objects and not names: the item must show the very object the cache holds
    // under the name. It knows four names, so a test with another frame compares with the cache
    // itself.
    static std::string frameOf(const SpinItem* item) {
        for (const char* name : {"12_item.png", "12_item_x3.png", "12_item_3.png", "12_item_3_3.png"}) {
            if (item->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrame(name)) return name;
        }
        return "?";
    }

    std::vector<int> rows{3, 3, 3, 3, 3};
    SlotTile tile = plainTile(12);
    // Tests change this after the factory was built, and the items made next show the change, so
    // the factory works on this object and not on a copy.
    LevelAssetsData assets;
    TileGenerator generator;
    std::shared_ptr<SlotGridStructure> grid;
    // Declared last and so destroyed first, before the assets, generator and grid it was made
    // with.
    std::unique_ptr<SpinItemFactory> factory;
};

TEST_F(SpinItemTest, TheFrameNameFollowsTheTilesMultiplierHeightAndMegaWidth) {
    addFrame("12_item_x3.png", 150, 150);
    addFrame("12_item_3.png", 150, 450);
    addFrame("12_item_3_3.png", 450, 450);
    SlotTile multiplierTile = tile;
    // The flag on the slot tile permits the multiplier property on the simulation tile. The flag
    // alone adds nothing to the frame name; the "_x3" comes from the property's value.
    multiplierTile.extraFlags.multiplierExtraFlag = std::make_shared<MultiplierExtraFlag>();

    SimulationTile withMultiplier(&multiplierTile, 1);
    withMultiplier.addProperty(std::make_shared<MultiplierTileProperty>(3, false));
    SimulationTile mega(&tile, 3);
    // The block's height is the simulation tile's own, 3, and the property adds the width. The
    // frame name puts height before width.
    mega.addProperty(std::make_shared<MegaTileProperty>(3));
    struct Case {
        const char* name;
        SimulationTile tile;
        std::string frame;
        engine::Vec2 anchor;
    };
    // The anchor is the centre of the bottom left cell, so that an item of any size is placed by
    // one cell position. For three rows y is 0.5 / 3, which on a 450-point picture is 75, half of
    // a 150-point cell. The cell size stays 150 whatever the picture's size.
    for (const Case& c : {Case{"plain", SimulationTile(&tile, 1), "12_item.png", {0.5f, 0.5f}},
                          Case{"multiplier 3", withMultiplier, "12_item_x3.png", {0.5f, 0.5f}},
                          Case{"3 high", SimulationTile(&tile, 3), "12_item_3.png", {0.5f, 0.5f / 3}},
                          Case{"mega 3 x 3", mega, "12_item_3_3.png", {0.5f / 3, 0.5f / 3}}}) {
        SCOPED_TRACE(c.name);
        SpinItem* item = itemOf(c.tile);
        EXPECT_EQ(frameOf(item), c.frame);
        EXPECT_FLOAT_EQ(item->getAnchorPoint().x, c.anchor.x);
        EXPECT_FLOAT_EQ(item->getAnchorPoint().y, c.anchor.y);
        EXPECT_EQ(item->getCellSize(), engine::Size(150, 150));
    }

    // The same property on a tile without the multiplier flag breaks the factory's rule and stops
    // it before a frame is looked for.
    SimulationTile multiplierOnPlainTile(&tile, 1);
    multiplierOnPlainTile.addProperty(std::make_shared<MultiplierTileProperty>(3, false));
    expectViolation([&] { itemOf(multiplierOnPlainTile); }, "SimulationTile for a non-multiplier slot tile is a multiplier");
}

TEST_F(SpinItemTest, PostfixesNameTheItemsHeightAndMegaWidth) {
    addFrame("12_item_3.png", 150, 450);
    addFrame("12_item_3_2.png", 300, 450);
    addFrame("12_item_2.png", 300, 150);
    SimulationTile megaTall(&tile, 3);
    megaTall.addProperty(std::make_shared<MegaTileProperty>(2));
    SimulationTile megaWide(&tile, 1);
    megaWide.addProperty(std::make_shared<MegaTileProperty>(2));
    struct Case {
        SimulationTile tile;
        std::string postfix;
    };
    // A dimension of one is left out. Height 3 and width 2 give "_3_2", while the mega of height 1
    // and width 2 gives "_2", where the number is the width. A plain one-cell item has no postfix
    // at all.
    for (const Case& c : {Case{SimulationTile(&tile, 1), ""}, Case{SimulationTile(&tile, 3), "_3"}, Case{megaTall, "_3_2"},
                          Case{megaWide, "_2"}}) {
        SCOPED_TRACE(c.postfix);
        EXPECT_EQ(CustomAnimationPostfixes::getCustomAnimationNameDimensionPostfix(*itemOf(c.tile)), c.postfix);
    }
    SimulationTile mega22(&tile, 2);
    mega22.addProperty(std::make_shared<MegaTileProperty>(2));
    addFrame("12_item_2_2.png", 300, 300);
    SpinItem* item = itemOf(mega22);
    // Two cells each way put the centre of the bottom left cell at 0.5 / 2 = 0.25.
    EXPECT_FLOAT_EQ(item->getAnchorPointX(), 0.25f);
    EXPECT_FLOAT_EQ(item->getAnchorPointY(), 0.25f);
}

TEST_F(SpinItemTest, CoveredMegaPiecesAndEmptyTilesAreEmptyItemsButTheMegaOriginIsNot) {
    assets.emptyTileView.spineAnimation = "empty";
    auto origin = std::make_shared<MegaTileProperty>(1);
    SimulationTile covered(&tile, 1);
    // The mark points to the mega property of the block that covers this cell. An item here would
    // be drawn over the block, so the cell gets an empty one.
    covered.addProperty(std::make_shared<PieceOfMegaTileProperty>(origin));
    SimulationTile own = covered;
    // The origin cell carries both the piece mark and the block's own property, and the latter
    // decides: this cell has to show the block. The mega is one by one here, so the plain
    // 12_item.png serves as its picture.
    own.addProperty(origin);
    // Id 99 has neither a frame nor an entry in the view map. The item can still be made, because
    // an empty tile takes emptyTileView and shows no frame.
    SlotTile emptyTile = plainTile(99);
    emptyTile.isEmptyTile = true;

    for (const SimulationTile& empty : {covered, SimulationTile(&emptyTile, 1)}) {
        auto* item = dynamic_cast<EmptySpinItem*>(itemOf(empty));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTileView().spineAnimation, "empty");
        EXPECT_EQ(item->getSpriteFrame(), nullptr);
    }
    EXPECT_EQ(dynamic_cast<EmptySpinItem*>(itemOf(own)), nullptr);
}

// Items of one tile may share the level's view, but each shows the view as it was when the item
// was made: a later change of the level's view reaches only the items made after it, and an
// item's own new view (an expansion's) reaches no other item.
TEST_F(SpinItemTest, EachItemShowsTheTileViewAsItWasWhenTheItemWasMade) {
    const auto setLevelView = [&](const SlotTileView& view) {
        // Builds a fresh set of views and replaces the whole entry, under both keys, so nothing of
        // the former view remains for the next item.
        TileViewProperties properties;
        properties.addTileView(TileViewDataKey::Default, view, 12);
        properties.addTileView(TileViewDataKey::Multiplier, view, 12);
        assets.tileIdToTileViewPropertiesMap[12] = properties;
    };
    SlotTileView first;
    first.spineAnimation = "12_win";
    first.spineWinBorderAnimationFileName = "a_border_animation_with_a_long_name";
    setLevelView(first);
    SpinItem* a = itemOf(SimulationTile(&tile, 1));
    SpinItem* b = itemOf(SimulationTile(&tile, 1));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getTileView(), first);
    EXPECT_EQ(b->getTileView(), first);

    SlotTileView second = first;
    second.spineAnimation = "12_win_again";
    setLevelView(second);
    SpinItem* c = itemOf(SimulationTile(&tile, 1));
    EXPECT_EQ(c->getTileView(), second);
    // The level now holds the second view, and the item made before the change must not follow it.
    EXPECT_EQ(a->getTileView(), first);

    SlotTileView expanded;
    expanded.spineAnimation = "12_expanded";
    c->setTileView(expanded);
    EXPECT_EQ(c->getTileView(), expanded);
    // The expansion's view stayed with c: a new item gets the level's second view, and b, made at
    // the start, still has the first.
    EXPECT_EQ(itemOf(SimulationTile(&tile, 1))->getTileView(), second);
    EXPECT_EQ(b->getTileView(), first);
}

TEST_F(SpinItemTest, APlainItemShowsTheFrameItsNameHasInTheCacheWhenTheItemIsMade) {
    const auto frameSizeOf = [&](int height = 1) {
        // Makes a new item at each call, since an item keeps the frame it was made with. A null
        // item yields an empty size, which matches none of the expected ones.
        SpinItem* item = itemOf(SimulationTile(&tile, height));
        return item != nullptr ? item->getSpriteFrame()->getRect().size : engine::Size();
    };
    EXPECT_EQ(frameSizeOf(), engine::Size(150, 150));
    EXPECT_EQ(frameSizeOf(), engine::Size(150, 150));
    struct Case {
        const char* what;
        std::function<void()> change;
        engine::Size shown;
    };
    // The cases build on one another and must run in this order. Adding 13_item.png leaves tile 12
    // at 150 by 300, the size the case before it set; a case moved elsewhere would expect the
    // wrong size.
    for (const Case& c : {
             Case{"replaced", [] { addFrame("12_item.png", 150, 300); }, {150, 300}},
             Case{"another frame added", [] { addFrame("13_item.png", 150, 450); }, {150, 300}},
             Case{"removed and added again",
                  [] {
                      engine::SpriteFrameCache::getInstance()->removeSpriteFrame("12_item.png");
                      addFrame("12_item.png", 150, 200);
                  },
                  {150, 200}},
             Case{"in a new cache",
                  [] {
                      // The next getInstance creates a cache that holds none of the earlier
                      // frames, so 12_item.png has to be added again. An item made now must show
                      // the new frame of height 100 and not the one from the old cache.
                      engine::SpriteFrameCache::destroyInstance();
                      addFrame("12_item.png", 150, 100);
                  },
                  {150, 100}},
         }) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(frameSizeOf(), c.shown);
        // Asked twice after each change: the first item made must see the new frame, and the
        // second must agree with it.
        EXPECT_EQ(frameSizeOf(), c.shown);
    }
    // A taller kind's frame is kept apart from the one-cell kind's.
    addFrame("12_item_3.png", 150, 450);
    EXPECT_EQ(frameSizeOf(3), engine::Size(150, 450));
    EXPECT_EQ(frameSizeOf(3), engine::Size(150, 450));
    addFrame("12_item_3.png", 150, 420);
    // Replacing the three-row frame changes the three-row items alone; the one-cell item is still
    // 100 high.
    EXPECT_EQ(frameSizeOf(3), engine::Size(150, 420));
    EXPECT_EQ(frameSizeOf(), engine::Size(150, 100));

    // Items of this kind were made many times before, yet with the name gone from the cache the
    // factory must stop and not show the earlier frame.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrame("12_item.png");
    expectViolation([&] { itemOf(SimulationTile(&tile, 1)); }, "SpinItem was not created");
}

TEST_F(SpinItemTest, ItemsMadeAfterManyWereDroppedComeOutWholeWhateverTheirKind) {
    addFrame("12_item_3.png", 150, 450);
    SlotTile emptyTile = plainTile(99);
    emptyTile.isEmptyTile = true;
    // More items than a reel strip holds at once, dropped together, several times over: the
    // next ones are built on what the dropped ones left.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Each pass makes two items, one of tile 12 and one empty, so 200 are dropped together at
        // the end of a round. Heights alternate between 1 and 3, which makes neighbouring items
        // differ in frame, anchor and class.
        for (int i = 0; i < 100; ++i) {
            const int height = i % 2 == 0 ? 1 : 3;
            SpinItem* item = itemOf(SimulationTile(&tile, height));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getSimulationTile().getHeight(), height);
            EXPECT_EQ(frameOf(item), height == 1 ? "12_item.png" : "12_item_3.png");
            EXPECT_FLOAT_EQ(item->getAnchorPoint().y, 0.5f / static_cast<float>(height));
            // One reference, the autorelease pool's, and no parent: a new item must not carry over
            // a count or a place in the tree from a dropped one.
            EXPECT_EQ(item->getReferenceCount(), 1u);
            EXPECT_EQ(item->getParent(), nullptr);
            EXPECT_NE(dynamic_cast<EmptySpinItem*>(itemOf(SimulationTile(&emptyTile, 1))), nullptr);
        }
        harness.step();  // the autoreleased items are dropped
    }
}

TEST_F(SpinItemTest, SplitItemsStackOneSectionPerRowAndScaleThemAll) {
    SlotTile stackedSingle = tile;
    stackedSingle.extraFlags.stackedSingleExtraFlag = std::make_shared<StackedSingleExtraFlag>(StackedSingleExtraFlag{{3}});
    // The third argument asks for the split. Three rows become three one-row sections, each with
    // 12_item.png, so no 12_item_3.png is needed; the item itself has no frame and just holds the
    // sections.
    auto* item = dynamic_cast<SplitSpinItem*>(itemOf(SimulationTile(&stackedSingle, 3, true)));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->getChildrenCount(), 3u);
    EXPECT_EQ(item->getPieceCount(), 3);
    EXPECT_EQ(item->getSplitHeight(), 1);
    EXPECT_EQ(item->getSpriteFrame(), nullptr);
    for (size_t k = 0; k < 3; ++k) {
        auto* section = dynamic_cast<SpinItem*>(item->getChildren().at(k));
        ASSERT_NE(section, nullptr);
        // Sections start at 0 and rise by one cell: 0, 150 and 300. The first lies on the item's
        // own position.
        EXPECT_FLOAT_EQ(section->getPositionY(), static_cast<float>(k) * 150);
        EXPECT_EQ(section->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrame("12_item.png"));
        EXPECT_TRUE(section->getSimulationTile().isSplit());
    }
    // Each axis is passed on to the sections, and the item's getters return the same values.
    item->setScaleX(0.5f);
    item->setScaleY(0.25f);
    for (engine::Node* section : item->getChildren()) {
        EXPECT_FLOAT_EQ(section->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(section->getScaleY(), 0.25f);
    }
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 0.25f);
    // Scaling both axes in one call is refused for a split item, so callers must set X and Y
    // separately as above.
    expectViolation([&] { item->setScale(2.0f); }, "This method is overriden and it is not supposed to be called");
}

TEST_F(SpinItemTest, RubyItemsWriteTheAmountOnceAndPulse) {
    addFrame("Gem_big.png", 300, 300);
    SlotTile ruby = plainTile(20);
    ruby.extraFlags.rubyExtraFlag = std::make_shared<RubyExtraFlag>();

    // No amount has been set yet. The item still composes a picture, stored as "rfn_0", but its
    // label stays hidden.
    auto* hidden = dynamic_cast<RubySpinItem*>(itemOf(SimulationTile(&ruby, 1)));
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("rfn_0"));
    ASSERT_NE(hidden->getLabel(), nullptr);
    EXPECT_FALSE(hidden->getLabel()->isVisible());

    // Changes the amount for items made from now on. It is part of the composite's name, so a new
    // amount leads to a new picture and leaves the one for 0 alone.
    factory->setCurrentXpPerRuby(1234567);
    auto* shown = dynamic_cast<RubySpinItem*>(itemOf(SimulationTile(&ruby, 1)));
    ASSERT_NE(shown->getLabel(), nullptr);
    EXPECT_EQ(shown->getLabel()->getString(), "1,234,567");
    // Nine glyphs of the 128-point font are far wider than the cell: scaled to fit within 5-point margins.
    EXPECT_FLOAT_EQ(shown->getLabel()->getContentSize().width * shown->getLabel()->getScale(), 140);
    EXPECT_TRUE(shown->getLabel()->isVisible());
    EXPECT_EQ(shown->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrame("rfn_1234567"));
    EXPECT_TRUE(shown->isFlippedY());
    EXPECT_FLOAT_EQ(shown->getScale(), 0.5f);  // cell 150 over a 300-point gem

    // The same amount again: the composite is found in the cache under its name, so this item
    // needs no label and shares the frame of the item before it.
    auto* again = dynamic_cast<RubySpinItem*>(itemOf(SimulationTile(&ruby, 1)));
    EXPECT_EQ(again->getLabel(), nullptr);  // the cached composite, nothing rendered
    EXPECT_EQ(again->getSpriteFrame(), shown->getSpriteFrame());

    // The item has to be in the running scene for the harness steps to advance its action.
    harness.find("")->addChild(again);
    again->runScaleAnimation();
    harness.step(18);
    // The low point comes after 18 steps, at 0.7 of the item's own scale: 0.5 * 0.7 = 0.35.
    // Another 18 steps bring it back to 0.5, so the pulse is relative to the fitted scale and not
    // to 1.
    EXPECT_NEAR(again->getScale(), 0.35f, 1e-4);
    harness.step(18);
    EXPECT_NEAR(again->getScale(), 0.5f, 1e-4);
    // After 144 steps in all the action is over, and the scale is the one it started from, so
    // nothing has drifted.
    harness.step(108);
    EXPECT_NEAR(again->getScale(), 0.5f, 1e-4);
    EXPECT_EQ(again->getNumberOfRunningActions(), 0u);
    again->removeFromParent();
}

TEST_F(SpinItemTest, TapTilesAndNudgeArrowsFallBackToTheirDefaultFrames) {
    addFrame("Tap_Tile.png", 300, 300);
    SlotTile tap = plainTile(21);
    tap.extraFlags.tapTileExtraFlag = std::make_shared<TapTileExtraFlag>();
    // There is no 21_item.png, so the shared tap picture is taken and fitted to the cell: 150 /
    // 300 = 0.5.
    auto* tapItem = dynamic_cast<TapTileSpinItem*>(itemOf(SimulationTile(&tap, 1)));
    ASSERT_NE(tapItem, nullptr);
    EXPECT_EQ(tapItem->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrame("Tap_Tile.png"));
    EXPECT_FLOAT_EQ(tapItem->getScale(), 0.5f);

    SlotTile nudge = plainTile(22);
    nudge.extraFlags.classicNudgExtraFlag = std::make_shared<ClassicNudgExtraFlag>();
    nudge.extraFlags.classicNudgExtraFlag->direction = ClassicNudgExtraFlag::Direction::Up;
    addFrame("22_item.png", 150, 150);
    // The tile's own picture is composed even without an arrow, and the result is stored as "nfn_"
    // followed by the frame's name.
    auto* bare = dynamic_cast<ClassicNudgeSpinItem*>(itemOf(SimulationTile(&nudge, 1)));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getOverlayFrame(), nullptr);  // no arrow at all: no overlay, no error
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("nfn_22_item.png"));
    EXPECT_TRUE(bare->isFlippedY());

    addFrame("default_nudge_up_arrow.png", 40, 200);
    // The overlay is looked up when asked for: the item made before the arrow was added now finds
    // it. Its composed picture is another matter and is not redone.
    EXPECT_EQ(bare->getOverlayFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrame("default_nudge_up_arrow.png"));
    // The stored composite has no arrow and would be used again under the same name. Removing it
    // makes the next item compose a new one.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrame("nfn_22_item.png");
    auto* withArrow = itemOf(SimulationTile(&nudge, 1));
    // The canvas takes the larger of the tile and the arrow in each direction.
    EXPECT_EQ(withArrow->getContentSize(), engine::Size(150, 200));
    engine::SpriteFrame* composite = withArrow->getSpriteFrame();
    // With the composite back in the cache, a further item takes the same frame object and
    // composes nothing.
    EXPECT_EQ(itemOf(SimulationTile(&nudge, 1))->getSpriteFrame(), composite);
}

TEST_F(SpinItemTest, AMissingFrameOrABadReelStopsTheFactoryAfterItsCrashLine) {
    SlotTile missing = plainTile(12);
    missing.name = "Cherry";
    missing.extraFlags.multiplierExtraFlag = std::make_shared<MultiplierExtraFlag>();
    missing.extraFlags.isWild = true;
    // Two rows high, for which 12_item_2.png would be needed. The tile permits a multiplier but
    // this one has none, so the list of properties in the crash line is empty, while the slot
    // tile's flags are still named.
    SimulationTile tall(&missing, 2);
    expectViolation([&] { itemOf(tall); }, "SpinItem was not created");
    EXPECT_EQ(javaPart->crashLogLines().back(),
              "SpinItem was not created for TileID: 12 TileName: Cherry Width: 1 Height: 2 properties:  "
              "extraFlags: multiplierExtraFlag wildExtraFlag");

    // Five reels allow the indexes 0 to 4, so these are the nearest values outside on either side.
    // The log line gives the index that the contract message leaves out.
    for (int reel : {-1, 5}) {
        expectViolation([&] { itemOf(SimulationTile(&tile, 1), reel); }, "Reel Index is invalid");
        EXPECT_EQ(javaPart->crashLogLines().back(), "Incorrect reel index: " + std::to_string(reel));
    }
    // Without a grid there is no reel count to compare with, so the null grid is what gets
    // reported, even for an index that would be valid in the fixture's grid.
    SpinItemFactory orphan(assets, nullptr, generator);
    expectViolation([&] { orphan.createSpinItemFromSimulationTile(SimulationTile(&tile, 1), 2); },
                    "slotGridStructure is null");
    EXPECT_EQ(javaPart->crashLogLines().back(), "In reel with index 2 slotGridStructure is null");
}

}  // namespace

namespace {

// Takes over the whole setup under a second suite name; it adds nothing of its own.
class SpinItemOrderTest : public SpinItemTest {};

TEST_F(SpinItemOrderTest, TheFirstMatchingKindWinsInTheFactorysOrder) {
    addFrame("Gem_big.png", 150, 150);
    addFrame("Tap_Tile.png", 150, 150);
    addFrame("12_item_x3.png", 150, 150);
    addFrame("12_item_x3_3.png", 150, 450);
    // Copies of the fixture's tile, which has no flags, so each of them carries just the flags set
    // here. The nudge tile is copied from the split one and therefore has the multiplier flag too.
    SlotTile rubyAndTap = tile;
    rubyAndTap.extraFlags.rubyExtraFlag = std::make_shared<RubyExtraFlag>();
    rubyAndTap.extraFlags.tapTileExtraFlag = std::make_shared<TapTileExtraFlag>();
    SlotTile tapAndMultiplier = tile;
    tapAndMultiplier.extraFlags.tapTileExtraFlag = std::make_shared<TapTileExtraFlag>();
    SlotTile splitMultiplier = tile;
    splitMultiplier.extraFlags.multiplierExtraFlag = std::make_shared<MultiplierExtraFlag>();
    SlotTile nudgeMultiplier = splitMultiplier;
    nudgeMultiplier.extraFlags.classicNudgExtraFlag = std::make_shared<ClassicNudgExtraFlag>();

    // A tap tile never reads its multiplier mark, so the missing multiplier flag does not stop it.
    SimulationTile tapMultiplied(&tapAndMultiplier, 1);
    tapMultiplied.addProperty(std::make_shared<MultiplierTileProperty>(3, false));
    // The slot tile has no stacked-single flag: the split mark on the simulation tile is enough
    // for a split item.
    SimulationTile splitMultiplied(&splitMultiplier, 3, true);
    splitMultiplied.addProperty(std::make_shared<MultiplierTileProperty>(3, false));
    SimulationTile nudgeTall(&nudgeMultiplier, 3);
    nudgeTall.addProperty(std::make_shared<MultiplierTileProperty>(3, false));

    // Ruby is asked about before tap, so a tile with both flags becomes a ruby item. Swapping the
    // two checks in the factory would fail here.
    EXPECT_NE(dynamic_cast<RubySpinItem*>(itemOf(SimulationTile(&rubyAndTap, 1))), nullptr);
    EXPECT_NE(dynamic_cast<TapTileSpinItem*>(itemOf(tapMultiplied)), nullptr);
    auto* split = dynamic_cast<SplitSpinItem*>(itemOf(splitMultiplied));
    ASSERT_NE(split, nullptr);
    // A section is a finished one-cell item and has no sections of its own. It keeps the
    // multiplier, so its frame is 12_item_x3.png without a height.
    EXPECT_EQ(split->getChildren().front()->getChildrenCount(), 0u);
    EXPECT_EQ(dynamic_cast<SpinItem*>(split->getChildren().front())->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrame("12_item_x3.png"));
    // Multiplier, then height: the nudge composite is made from "12_item_x3_3.png".
    EXPECT_NE(dynamic_cast<ClassicNudgeSpinItem*>(itemOf(nudgeTall)), nullptr);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("nfn_12_item_x3_3.png"));
}

TEST_F(SpinItemOrderTest, AMysteryReplacementComesBeforeATransform) {
    SlotTile shown = plainTile(20);
    SlotTile transformed = plainTile(21);
    SimulationTile marked(&tile, 1);
    marked.addProperty(std::make_shared<ReplacedByTransformProperty>(&transformed));
    // With the transform mark alone, the tile it points to takes the place of the marked one.
    EXPECT_EQ(factory->getUpdatedSimulationTile(marked).getTile(), &transformed);

    // Both marks are now present and the mystery wins, although it was added second. It carries a
    // whole simulation tile, while the transform carries just a slot tile.
    marked.addProperty(std::make_shared<ReplacedByMysteryProperty>(SimulationTile(&shown, 1)));
    EXPECT_EQ(factory->getUpdatedSimulationTile(marked).getTile(), &shown);
    EXPECT_EQ(factory->getUpdatedSimulationTile(SimulationTile(&tile, 2)).getHeight(), 2);  // no mark: unchanged
}

}  // namespace
