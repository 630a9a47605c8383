/*
 * Checks how a grid cell is turned into the item shown there and into a point on screen while a
 * stuck tile may cover part of the reels. The fixture registers one tile and item in `pairs`, and
 * `provider` is built over that same object, so removing the pair changes the provider's next
 * answer. A point starts in world space, is moved into the space of a given layer and is then
 * shifted for a large tile. The other tests hand in broken input and expect the contract message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SpinLineTestSupport.h"
#include "engine/testing/ContractAssertions.h"
#include "gamescene/StickyTileAndSpinItemPair.h"
#include "gamescene/StickyTileAndSpinItemPairData.h"
#include "gamescene/TilePositionProvider.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "spin/sticky/StickySlotTile.h"

namespace {

using engine::testing::expectViolation;

// Level 1's stopped reels, and a sticky tile two rows high stuck on reel 3 from row 1, shown by
// its own item in a container over the reels.
class TilePositionProviderTest : public spinlinetest::SpinLineTest {
protected:
    TilePositionProviderTest() {
        open("level1");
        spinAndStopAll();
        sticky.id = 42;
        sticky.name = "Lock";
        // The flag has to be set before the pair is registered below, because a pair refuses a
        // tile without it.
        sticky.extraFlags.stickyExtraFlag = std::make_shared<StickyExtraFlag>();
        addFrame("42_item.png", 150, 150);
        assets.tileIdToTileViewPropertiesMap[42].addTileView(TileViewDataKey::Default, SlotTileView(), 42);
        stuckTile = std::make_shared<StickySlotTile>(&sticky, TilePosition(3, 1), 2);
        container = engine::Node::create();
        // The offset of (40, 20) makes the item's world point differ from its place in the reels,
        // so a position that skipped the container would be caught.
        container->setPosition(engine::Vec2(40, 20));
        layout->addChild(container);
        stuckItem = itemFactory->createSpinItemFromSlotTile(&sticky, 3);
        stuckItem->setPosition(engine::Vec2(555, 225));
        container->addChild(stuckItem);
        pairs.setStickyTileAndSpinItem(stuckTile, stuckItem);
    }

    SlotTile sticky;
    std::shared_ptr<StickySlotTile> stuckTile;
    engine::Node* container = nullptr;
    SpinItem* stuckItem = nullptr;
    StickyTileAndSpinItemPairData pairs;
    // Member initialisers run before the constructor's body, so the provider is built while
    // `pairs` is still empty. It must stay declared after `pairs`, which it takes.
    TilePositionProvider provider{pairs, lines, engine::Size(150, 150)};
};

TEST_F(TilePositionProviderTest, AStuckTileAnswersForTheRowsItCoversAndTheReelsForTheRest) {
    struct Case {
        TilePosition position;
        bool stuck;
    };
    // Height 2 from row 1 covers rows 1 and 2 of reel 3. Row 0 of that reel and the cells beside
    // it on reels 2 and 4 must still come from the reels.
    for (const Case& c : {Case{{3, 1}, true}, Case{{3, 2}, true}, Case{{3, 0}, false}, Case{{2, 1}, false},
                          Case{{4, 2}, false}}) {
        SCOPED_TRACE(testing::Message() << c.position.reel << "," << c.position.row);
        EXPECT_EQ(pairs.isPairFoundByTilePosition(c.position), c.stuck);
        EXPECT_EQ(pairs.isPositionCoveredByStuckSpinItem(c.position), c.stuck);
        const SpinItem* expected =
            c.stuck ? stuckItem : lines[static_cast<size_t>(c.position.reel)]->getSpinItemByRow(c.position.row);
        EXPECT_EQ(provider.getSpinItemAtPosition(c.position), expected);
    }
    EXPECT_TRUE(pairs.isStickySlotTileFound(stuckTile));
    pairs.removeStickySlotTile(stuckTile);
    EXPECT_FALSE(pairs.isStickySlotTileFound(stuckTile));
    EXPECT_EQ(provider.getSpinItemAtPosition(TilePosition(3, 1)), lines[3]->getSpinItemByRow(1));
}

TEST_F(TilePositionProviderTest, APositionWithoutAnItemStopsNamingIt) {
    std::vector<SpinLine*> missingReel = lines;
    missingReel[3] = nullptr;
    StickyTileAndSpinItemPairData none;
    TilePositionProvider partial(none, missingReel, engine::Size(150, 150));
    expectViolation([&] { partial.getSpinItemAtPosition(TilePosition(3, 1)); },
                    "Could not get SpinItem at position reel: 3 row: 1");
}

// Items stand on the centre of their bottom-left cell; large tiles are centred by half a cell
// per extra row and reel.
TEST_F(TilePositionProviderTest, PositionsAreWorldPointsMovedIntoTheLayerAndOntoLargeTileCentres) {
    EXPECT_EQ(provider.getLargeTilePositionShift(1, 1), engine::Vec2(0, 0));
    // Rows come first, then reels: three rows give y = (3 - 1) * 75 = 150 and two reels give x =
    // (2 - 1) * 75 = 75.
    EXPECT_EQ(provider.getLargeTilePositionShift(3, 2), engine::Vec2(75, 150));

    // The layout stands at (600, 300); reel 2's line at (395, 0); row 0 at 375 in the line.
    EXPECT_EQ(provider.getTileGlobalPosition(TilePosition(2, 0)), engine::Vec2(600 + 395, 300 + 375));
    // Row 2 is not the row the tile starts at, yet it answers with the point of the one stuck
    // item.
    EXPECT_EQ(provider.getTileGlobalPosition(TilePosition(3, 2)), engine::Vec2(600 + 40 + 555, 300 + 20 + 225));

    engine::Node* layer = engine::Node::create();
    layer->setPosition(engine::Vec2(100, 50));
    layer->setScale(2);
    harness.find("")->addChild(layer);
    const engine::Vec2 world(600 + 395, 300 + 375);
    // The shift is added after the conversion, so the layer's scale does not halve it: x = (995 -
    // 100) / 2 + 75 = 522.5 and y = (675 - 50) / 2 + 150 = 462.5.
    EXPECT_EQ(provider.getPositionByAnimationLayer(layer, TilePosition(2, 0), 3, 2),
              engine::Vec2((world.x - 100) / 2 + 75, (world.y - 50) / 2 + 150));
}

TEST_F(TilePositionProviderTest, APairNeedsAStickyTileShownByItsOwnItem) {
    const SpinItem* cherryItem = lines[0]->getSpinItemByRow(0);
    expectViolation([&] { StickyTileAndSpinItemPair(stuckTile, const_cast<SpinItem*>(cherryItem)); },
                    "Tiles should be the same");
    // `stuckTile` was made from a pointer to `sticky`, so clearing the flag here reaches the
    // pair's check. Tile and item still match, which leaves the flag as the only broken rule.
    sticky.extraFlags.stickyExtraFlag = nullptr;
    expectViolation([&] { StickyTileAndSpinItemPair(stuckTile, stuckItem); }, "Tile should have sticky extra flag");
    expectViolation([&] { pairs.iterateWith(nullptr); }, "callback != nullptr");
}

}  // namespace
