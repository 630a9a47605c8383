/*
 * Drives a grid layer through landed outcomes and checks which tile animations, win borders and
 * sounds appear, where they are placed and how they are cleared. Most tests land rows of symbols,
 * ask the layer to display something at chosen positions, then read the result back from its
 * animation layers, its managers and the recorded audio calls. A test that needs a different view
 * for a symbol sets it before the outcome lands. Sounds and hidden items outlive the display call
 * that caused them, so tests that repeat displays in a loop clear the layer first.
 */
#include <memory>
#include <string>
#include <vector>

#include "GridEffectsTestSupport.h"
#include "engine/testing/ContractAssertions.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "levelassets/TileBorderAnimationData.h"
#include "spin/sticky/StickyTileProcessor.h"

namespace {

using engine::testing::expectViolation;
using gridlayertest::GridEffectsTest;
using gridlayertest::GridLayerTest;

// One string per row from the top, one symbol per reel: (1, 0) is the B of the first string and
// (0, 3) the A of the last. Neither Star nor GrowWild is among them, so tests about expansions
// bring rows of their own.
const std::vector<std::string> kPlainRows = {"A B C", "B C A", "C A B", "A C B"};

// The fixture level with plain outcomes; A, B and C animate from the tile file with the sound
// "fx-bee", scale as programmatic effect and the skeletal border file.
class GridAnimationsTest : public GridEffectsTest {
protected:
    // The sound lasts ten seconds so that it still plays when the same test asks for it again.
    // Otherwise a sound that was held back could not be told from one that had simply run out.
    GridAnimationsTest() {
        openFourRows();
        harness.audio().setDuration("fx-bee.ogg", 10.0);
        for (int id : {1, 2, 3}) setViews(id, animatedView());
        SoundsBank bank;
        // A bank sound next to the view's own sound lets a test count the two separately: they
        // follow different rules on repetition.
        bank.tileSoundNames.symbolAnimationsSfx[kA] = "fx-coin-add";
        soundEngine.applySoundBank(bank);
    }
    // Runs before the base fixture is destroyed, while the layer can still show its hidden items
    // and stop its sounds.
    ~GridAnimationsTest() override { gridLayer->clearAnimationsAndStopSounds(); }

    static SlotTileView animatedView(const std::string& border = kBorderFile) {
        SlotTileView view;
        view.spineAnimation = kTileFile;
        view.spineAnimationSound = "fx-bee";
        view.programmaticAnimationId = ProgrammaticAnimationId::Scale;
        view.spineWinBorderAnimationFileName = border;
        return view;
    }
    // A snapshot of raw pointers taken at the call, so ask again after a display or a clear.
    std::vector<engine::SkeletonNode*> spineAnimations() const {
        return skeletonsIn(gridLayer->getTileSpineAnimationLayer());
    }
    SpinItem* itemAt(int reel, int row) const { return gridLayer->getSpinItemAtPosition(TilePosition(reel, row)); }
    // Won and triggered borders share this layer, so the count covers both kinds.
    std::vector<engine::SkeletonNode*> borders() const {
        return skeletonsIn(gridLayer->getTileBorderAnimationLayer());
    }
};

// --- Clearing -----------------------------------------------------------------------------------------------

TEST_F(GridAnimationsTest, ClearingLeavesNoAnimationHiddenItemOrTileSound) {
    land(kPlainRows);
    gridLayer->displayTileSpineAnimations({TilePosition(0, 0)}, true);
    gridLayer->displayWonTileProgrammaticAnimations({TilePosition(0, 0)});
    gridLayer->displayWonTileBorderAnimations({TilePosition(1, 0)});
    gridLayer->displayTriggeredTileBorderAnimations({TilePosition(2, 0)});
    gridLayer->playExpansionSound(kA, "fx-expanding-wild");
    // No display touches (2, 2), so this item is hidden and registered by hand. The clear has to
    // show it again from that registration alone.
    SpinItem* tapped = itemAt(2, 2);
    tapped->setVisible(false);
    gridLayer->addCustomAnimationTileInBackground(tapped);
    // Each of these layers gets a bare child, so that a count of zero later proves the layer was
    // emptied and not that it was never filled.
    const std::vector<engine::Node*> filled = {
        gridLayer->getTileAnimationLayer(), gridLayer->getTapTileAnimationLayerMutator(),
        gridLayer->getTransformPositionAnimationLayer(), gridLayer->getStickyTileViewManager().getStickyTileAnimationLayer()};
    for (engine::Node* layer : filled) {
        layer->addChild(engine::Node::create());
    }
    ASSERT_TRUE(gridAnimations.isSpinItemMapped(itemAt(0, 0)));
    // One id, although the A at (0, 0) has a view sound as well as a bank sound.
    ASSERT_EQ(gridLayer->getCustomAnimationSoundIds().size(), 1u);
    // Both ids are copied now because the clear empties the two lists they come from.
    const int customSound = gridLayer->getCustomAnimationSoundIds()[0];
    const int expansionSound = gridLayer->getExpansionSoundIds().front();
    // The audio calls form one growing log. Its length at this point limits the later search to
    // what the clear itself did.
    const size_t callsBefore = harness.audio().calls().size();

    gridLayer->clearAnimationsAndStopSounds();

    // The mapping belongs to the programmatic effect, and the assertion before the clear has shown
    // that it existed.
    EXPECT_FALSE(gridAnimations.isSpinItemMapped(itemAt(0, 0)));
    EXPECT_TRUE(gridLayer->getWonTileAnimationManager().getTileAnimationTargets().empty());
    EXPECT_TRUE(gridLayer->getWonTileAnimationManager().getBorderViews().empty());
    EXPECT_TRUE(gridLayer->getTriggeredTileAnimationManager().getBorderViews().empty());
    EXPECT_TRUE(borders().empty());
    const std::vector<const engine::Node*> layers = {
        gridLayer->getTileAnimationLayer(), gridLayer->getTapTileAnimationLayer(),
        gridLayer->getTileSpineAnimationLayer(), gridLayer->getTransformPositionAnimationLayer(),
        gridLayer->getStickyTileViewManager().getStickyTileAnimationLayer()};
    for (const engine::Node* layer : layers) {
        EXPECT_EQ(layer->getChildrenCount(), 0u);
    }
    EXPECT_TRUE(gridLayer->getCustomAnimationTilesInBackground().empty());
    // Covers both ways an item was hidden above: by the spine display at (0, 0) and by hand at (2,
    // 2).
    for (const SpinLine* line : lines) {
        for (int row = 0; row < 4; ++row) EXPECT_TRUE(line->getSpinItemByRow(row)->isVisible());
    }
    std::vector<int> stopped;
    for (size_t i = callsBefore; i < harness.audio().calls().size(); ++i) {
        if (harness.audio().calls()[i].op == "stop") stopped.push_back(harness.audio().calls()[i].audioId);
    }
    // The whole list is compared, so an additional stop fails the test just as a missing one or
    // the reverse order does.
    EXPECT_EQ(stopped, (std::vector<int>{customSound, expansionSound})) << "tile sounds, then expansion sounds";
    EXPECT_TRUE(gridLayer->getCustomAnimationSoundIds().empty());
    EXPECT_TRUE(gridLayer->getExpansionSoundIds().empty());
    EXPECT_FALSE(SoundsHandler::isSfxPlaying("fx-bee"));
}

TEST_F(GridAnimationsTest, AHiddenItemDroppedByItsReelIsStillShownAgainSafely) {
    land(kPlainRows);
    // The display hides the C at (1, 1) and enters it in the background list, so the layer still
    // refers to the item when the reel lets it go.
    gridLayer->displayTileSpineAnimations({TilePosition(1, 1)}, true);
    // Kept for comparing addresses; the test never reads through it once the reel has a new item.
    SpinItem* hidden = itemAt(1, 1);
    gridLayer->replaceNonStackedSpinItemAtPosition(SimulationTile(tile("A"), 1), TilePosition(1, 1));
    EXPECT_NE(itemAt(1, 1), hidden);
    harness.step();  // the reel's own reference is gone by now
    gridLayer->clearAnimationsAndStopSounds();  // must not touch a freed item
    EXPECT_TRUE(gridLayer->getCustomAnimationTilesInBackground().empty());
}

// --- Which positions animate -----------------------------------------------------------------------------

TEST_F(GridAnimationsTest, EachItemAnimatesOnceInItsRowsLayerWithItsSoundOnlyWhenSilent) {
    struct Case {
        bool loop;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.loop);
        // Stops fx-bee as well. Without this the second case would find the sound of the first
        // still playing, and its count would be 0 instead of 1.
        gridLayer->clearAnimationsAndStopSounds();
        land(kPlainRows);
        // The played list is never reset here, so the counts before the display are subtracted
        // afterwards.
        const int bees = countOf(played(), "fx-bee");
        const int coins = countOf(played(), "fx-coin-add");
        // Both (0, 0) and (0, 3) hold an A. Three listed positions therefore mean two items, two
        // animations, one fx-bee and two fx-coin-add.
        gridLayer->displayTileSpineAnimations({TilePosition(0, 0), TilePosition(0, 0), TilePosition(0, 3)}, c.loop);
        const auto animations = spineAnimations();
        ASSERT_EQ(animations.size(), 2u) << "a position listed twice animates once";
        for (size_t i = 0; i < animations.size(); ++i) {
            // The first animation belongs to row 0 and the second to row 3; the row number doubles
            // as the z-order.
            const int row = i == 0 ? 0 : 3;
            EXPECT_EQ(animations[i]->getLocalZOrder(), row);
            EXPECT_EQ(animations[i]->getPosition(), gridLayer->getCustomAnimationPosition(TilePosition(0, row), itemAt(0, row)));
            EXPECT_EQ(animations[i]->getCurrent()->animation, "loop");
            EXPECT_EQ(animations[i]->getCurrent()->loop, c.loop);
            EXPECT_FALSE(itemAt(0, row)->isVisible());
            EXPECT_TRUE(gridLayer->isCustomAnimationTileInBackground(itemAt(0, row)));
        }
        EXPECT_EQ(countOf(played(), "fx-bee") - bees, 1) << "not again while it plays";
        EXPECT_EQ(countOf(played(), "fx-coin-add") - coins, 2) << "the bank's tile sound every time";
    }
}

TEST_F(GridAnimationsTest, AMultiplierTileStartsWithTheFallbackNameThenLoopsWithItsMultiplier) {
    addFrame("5_item_x5.png", 150, 150);
    setViews(kGrowWild, animatedView());
    land({"GrowWild B C", "B C A", "C A B", "A C B"}, [&] { markMultiplier(TilePosition(0, 0), 5); });
    // The suffix _x5 comes from the multiplier 5. The fallback is decided for each name by itself:
    // the start drops the suffix because the file lacks it, while the loop keeps it.
    gridLayer->displayMultiplierTileSpineAnimations({TilePosition(0, 0)});
    auto animations = spineAnimations();
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->getCurrent()->animation, "start") << "the file has no start_x5";
    EXPECT_FALSE(animations[0]->getCurrent()->loop);
    EXPECT_FALSE(itemAt(0, 0)->isVisible());
    // Takes the non-looping start past its end; the loop then follows without another display
    // call.
    harness.step(32);
    EXPECT_EQ(animations[0]->getCurrent()->animation, "loop_x5");
    EXPECT_TRUE(animations[0]->getCurrent()->loop);

    // Both kinds of display are tried, since the skip depends on the item and not on which call
    // started its animation.
    gridLayer->displayTileSpineAnimations({TilePosition(0, 0)}, true);
    gridLayer->displayMultiplierTileSpineAnimations({TilePosition(0, 0)});
    EXPECT_EQ(spineAnimations().size(), 1u) << "an item that already animates is skipped";

    expectViolation([&] { gridLayer->displayMultiplierTileSpineAnimations({TilePosition(1, 0)}); },
                    "displayCustomMultiplierAnimations called for a non-active multiplier tile");
    // Read from the end, so earlier log lines do not matter: the details of the offending tile
    // come first, then the names of the whole grid.
    const std::vector<std::string> crash = javaPart->crashLogLines();
    ASSERT_GE(crash.size(), 2u);
    EXPECT_EQ(crash[crash.size() - 2],
              "displayMultiplierTileSpineAnimations called for a non-active multiplier tile B \n on position: reel 1 "
              "row 0 \n properties:  \n isCoveredBySticky: false");
    EXPECT_EQ(crash.back(), spinner->getGridTileNames());
}

// Reel 0 and 2: Stars from row 1 over rows 0, 2 and 3; reel 1: the wild over the whole reel.
TEST_F(GridAnimationsTest, ExpansionsDecideWhichDisplaysSkipACell) {
    // No skeleton for Star: a spine animation on reel 0 can then come only from the symbol that
    // landed there, not from the Star that will expand over it.
    SlotTileView star;
    star.programmaticAnimationId = ProgrammaticAnimationId::Scale;
    setViews(kStar, star);
    setViews(kGrowWild, animatedView());
    land({"A B C", "Star GrowWild Star", "C A B", "A C B"});
    // Two single expansions by the Stars and one reel-high expansion by the wild.
    ASSERT_EQ(expandedTiles().size(), 3u);
    struct Case {
        const char* display;
        TilePosition position;
        bool animates;
    };
    // A plain display skips cells under a reel-high expansion, such as (1, 2), but not those under
    // a single one, such as (0, 0). The multiplier and programmatic displays also skip cells under
    // a single expansion, here (0, 2) and (0, 3). The Star's own cell (0, 1) does not count as
    // covered, so it animates.
    for (const Case& c : {Case{"plain", {1, 2}, false}, Case{"plain", {0, 0}, true},
                          Case{"multiplier", {0, 2}, false}, Case{"programmatic", {0, 3}, false},
                          Case{"programmatic", {0, 1}, true}}) {
        SCOPED_TRACE(testing::Message() << c.display << " " << c.position.reel << "," << c.position.row);
        gridLayer->clearAnimationsAndStopSounds();
        const std::string display = c.display;
        if (display == "plain") {
            gridLayer->displayTileSpineAnimations({c.position}, true);
            EXPECT_EQ(spineAnimations().size(), c.animates ? 1u : 0u);
        } else if (display == "multiplier") {
            gridLayer->displayMultiplierTileSpineAnimations({c.position});  // skipped before the multiplier rule
            EXPECT_EQ(spineAnimations().size(), c.animates ? 1u : 0u);
        } else {
            gridLayer->displayWonTileProgrammaticAnimations({c.position});
            EXPECT_EQ(gridLayer->getWonTileAnimationManager().getTileAnimationTargets().size(), c.animates ? 1u : 0u);
        }
    }
}

TEST_F(GridAnimationsTest, MysteryTilesAnimateInPlaceAndCallBackOnceAllHaveEnded) {
    setViews(kMystery, animatedView());
    land({"Mystery B C", "B Mystery A", "C A B", "A C B"});
    int completed = 0;
    // The repeated (0, 0) must neither add a third animation nor make the callback wait for, or
    // count, a third ending.
    gridLayer->displayMysteryTileSpineAnimations({TilePosition(0, 0), TilePosition(1, 1), TilePosition(0, 0)},
                                                 [&] { ++completed; });
    const auto animations = spineAnimations();
    ASSERT_EQ(animations.size(), 2u);
    for (engine::SkeletonNode* animation : animations) EXPECT_FALSE(animation->getCurrent()->loop);
    EXPECT_TRUE(itemAt(0, 0)->isVisible()) << "mystery items stay shown";
    EXPECT_TRUE(gridLayer->getCustomAnimationTilesInBackground().empty());
    // The first 58 steps stop just short of the animations' end and the next 4 go past it, so the
    // callback has to fall between the two checks.
    harness.step(58);
    EXPECT_EQ(completed, 0);
    harness.step(4);
    EXPECT_EQ(completed, 1);
    // Finished animations are hidden rather than destroyed at once, so the pointers taken earlier
    // can still be read.
    for (engine::SkeletonNode* animation : animations) EXPECT_FALSE(animation->isVisible());
    // Well beyond the end, to show that the callback does not come a second time.
    harness.step(120);
    EXPECT_EQ(completed, 1);

    expectViolation([&] { gridLayer->displayMysteryTileSpineAnimations({TilePosition(1, 0)}, [] {}); },
                    "Spin item has to be a mystery tile");
    expectViolation([&] { gridLayer->displayMysteryTileSpineAnimations({TilePosition(0, 0)}, nullptr); },
                    "completeCallback should not be nullptr");
    // With an empty view there is no animation to play, so the callback runs inside the call:
    // completed goes from 1 to 2 without a step.
    setViews(kMystery, SlotTileView());
    land({"Mystery B C", "B Mystery A", "C A B", "A C B"});
    gridLayer->displayMysteryTileSpineAnimations({TilePosition(0, 0), TilePosition(1, 1)}, [&] { ++completed; });
    EXPECT_EQ(completed, 2) << "nothing to wait for";
}

TEST_F(GridAnimationsTest, ASplitItemGetsOneAnimationPerPieceACellApart) {
    SpinItem* split = itemFactory->createSpinItemFromSimulationTile(SimulationTile(tile("A"), 3, true), 0);
    ASSERT_EQ(split->getPieceCount(), 3);
    const auto animations = gridLayer->createSpinItemSectionAnimations(
        split, engine::Vec2(10, 20), kTileFile, gridLayer->getTileSpineAnimationLayer(), 2, "loop", true);
    ASSERT_EQ(animations.size(), 3u);
    // Piece 0 sits at the given point and each further piece is one cell of 150 along y, which
    // gives 20, 170 and 320. The z-order passed in is the same for all three.
    for (size_t piece = 0; piece < 3; ++piece) {
        EXPECT_EQ(animations[piece]->getPosition(), engine::Vec2(10, 20 + 150.0f * static_cast<float>(piece)));
        EXPECT_EQ(animations[piece]->getLocalZOrder(), 2);
    }
}

TEST_F(GridAnimationsTest, AStuckStickyTileAnimatesInTheStickyAnimationLayer) {
    // A copy, so that the sticky flag set next does not also mark the level's own A, from which
    // the plain item is made.
    static SlotTile sticky = *tile("A");  // outlives the spinner, which keeps its address
    sticky.extraFlags.stickyExtraFlag = std::make_shared<StickyExtraFlag>();
    // The spinner hands out its processor as const. The cast lets the test register a stuck tile
    // directly instead of playing a spin that produces one.
    const_cast<StickyTileProcessor&>(spinner->getStickyTileProcessor())
        .addStickyTileForSlotTile(&sticky, TilePosition(1, 2), {1});
    SpinItem* stuck = itemFactory->createSpinItemFromSlotTile(&sticky, 1);
    SpinItem* plain = itemFactory->createSpinItemFromSlotTile(tile("A"), 1);
    engine::Node* stickyLayer = gridLayer->getStickyTileViewManager().getStickyTileAnimationLayer();
    // The sticky layer needs both a sticky item and a position registered for it. The second check
    // changes just the position and the third just the item, and each falls back to the ordinary
    // layer.
    EXPECT_EQ(gridLayer->getTileSpineAnimationLayer(stuck, TilePosition(1, 2)), stickyLayer);
    EXPECT_EQ(gridLayer->getTileSpineAnimationLayer(stuck, TilePosition(1, 1)), gridLayer->getTileSpineAnimationLayer());
    EXPECT_EQ(gridLayer->getTileSpineAnimationLayer(plain, TilePosition(1, 2)), gridLayer->getTileSpineAnimationLayer());
}

// --- Borders ---------------------------------------------------------------------------------------------------

TEST_F(GridAnimationsTest, BorderDataCoversTheCellOrTheWholeReelUnderAReelHighExpansion) {
    setViews(kGrowWild, animatedView());
    setViews(kStar, animatedView(""));
    land({"A B C", "Star GrowWild Star", "C A B", "A C B"});
    // Entries follow the order of the positions and leave no gap for one without a border: data[1]
    // belongs to (1, 2), the third position asked for.
    const std::vector<TileBorderAnimationData> data = gridLayer->getTileBorderAnimationDataContainer(
        {TilePosition(0, 0), TilePosition(0, 1), TilePosition(1, 2)});
    ASSERT_EQ(data.size(), 2u) << "Star has no border";
    EXPECT_EQ(data[0].position, gridLayer->getInvertedGridPosition(0, 0));
    EXPECT_EQ(data[0].height, 1);
    EXPECT_EQ(data[0].width, 1);
    // Compared by address: the entry points at the item's own view instead of holding a copy, so
    // it must not be used after that view is gone.
    EXPECT_EQ(data[0].view, &itemAt(0, 0)->getTileView());
    // Row 2 was asked for, but the wild covers rows 0 to 3, so the border takes the expansion's
    // start and height.
    EXPECT_EQ(data[1].position, gridLayer->getInvertedGridPosition(1, 0)) << "from row 0";
    EXPECT_EQ(data[1].height, 4) << "over the whole reel";
}

TEST_F(GridAnimationsTest, OnlyTheMagicalLightningBorderIsDrawnInCode) {
    setViews(2, animatedView(TileAnimationManager::kCircularBorderName));
    land(kPlainRows);
    gridLayer->displayWonTileBorderAnimations({TilePosition(0, 0), TilePosition(1, 0)});
    const auto& views = gridLayer->getWonTileAnimationManager().getBorderViews();
    // The skeletal border of the first position gives one view and the circular border of the
    // second gives two, in the order of the positions.
    ASSERT_EQ(views.size(), 3u);
    auto* skeletal = dynamic_cast<engine::SkeletonNode*>(views[0]);
    ASSERT_NE(skeletal, nullptr);
    // The name is made of the border's height and then its width; a symbol two rows high gets
    // border_2_1 in the last test.
    EXPECT_EQ(skeletal->getCurrent()->animation, "border_1_1");
    for (size_t i : {1u, 2u}) EXPECT_EQ(dynamic_cast<engine::SkeletonNode*>(views[i]), nullptr) << "circular";
}

TEST_F(GridAnimationsTest, TriggeredBordersAreHiddenWithTheTriggeredAnimationsAndWonOnesWithTheWon) {
    land(kPlainRows);
    gridLayer->displayTriggeredTileBorderAnimations({TilePosition(0, 0)});
    // Hiding and then showing the same position again would leave two borders if the hidden one
    // were kept next to the new one.
    gridLayer->hideAllTriggeredTileAnimations();
    EXPECT_TRUE(borders().empty());
    gridLayer->displayTriggeredTileBorderAnimations({TilePosition(0, 0)});
    EXPECT_EQ(borders().size(), 1u) << "one set, not one per showing";

    // Now the shared layer holds a triggered border at (0, 0) and a won one at (1, 1). Hiding the
    // won set must take away its own border and no other.
    gridLayer->displayWonTileBorderAnimations({TilePosition(1, 1)});
    ASSERT_EQ(borders().size(), 2u);
    gridLayer->hideAllWonTileAnimations();
    ASSERT_EQ(borders().size(), 1u);
    EXPECT_EQ(borders()[0]->getPosition(), gridLayer->getInvertedGridPosition(0, 0)) << "the triggered one stays";
}

// A symbol two rows high over rows 1 and 2 of a four-row reel: every listed position of it gives
// the border of both rows from its top row.
TEST_F(GridLayerTest, ATallSymbolsBorderStartsAtItsTopRowAndCoversItsRows) {
    // 150 by 300 is one cell wide and two cells high.
    addFrame("7_item_2.png", 150, 300);
    gridFile = "GridLayer3x4.csb";
    openGrid(std::string(SLOT_TEST_FIXTURES_DIR) + "levels/tall4/LevelConfig.json", false);
    listenForEnds();
    // Stays -1 until a fitting reel is found, which ends both loops. The limit of 500 spins turns
    // a missing outcome into a failed assertion instead of an endless search.
    int reel = -1;
    for (int spins = 0; spins < 500 && reel < 0; ++spins) {
        spin();
        for (int r = 0; r < 3 && reel < 0; ++r) {
            // The rows of a tall symbol return the same tile object, so comparing addresses tells
            // one symbol over rows 1 and 2 from two equal neighbours. Row 0 must be a different
            // object, which puts the top of the symbol at row 1.
            const SimulationTile& middle = simulationGrid().getSimulationTileBySlotGridPosition(TilePosition(r, 1));
            if (middle.getHeight() == 2 &&
                &middle == &simulationGrid().getSimulationTileBySlotGridPosition(TilePosition(r, 2)) &&
                &middle != &simulationGrid().getSimulationTileBySlotGridPosition(TilePosition(r, 0))) {
                reel = r;
            }
        }
    }
    ASSERT_GE(reel, 0) << "some seeded outcome shows one";
    SlotTileView view;
    view.spineWinBorderAnimationFileName = "skeletons/TileBorder";
    setAllViews(view);
    startSpin(-1, false);
    stepUntilEnded();
    // Unlike equal positions in a display, the two rows of one symbol are not merged here: there
    // are two entries with the same content.
    const auto data = gridLayer->getTileBorderAnimationDataContainer({TilePosition(reel, 1), TilePosition(reel, 2)});
    ASSERT_EQ(data.size(), 2u);
    for (const TileBorderAnimationData& border : data) {
        EXPECT_EQ(border.position, gridLayer->getInvertedGridPosition(reel, 1));
        EXPECT_EQ(border.height, 2);
        EXPECT_EQ(border.width, 1);
    }
    // Naming one of the symbol's rows is enough to get the border for both.
    gridLayer->displayWonTileBorderAnimations({TilePosition(reel, 1)});
    const auto borders = skeletonsIn(gridLayer->getTileBorderAnimationLayer());
    ASSERT_EQ(borders.size(), 1u);
    EXPECT_EQ(borders[0]->getCurrent()->animation, "border_2_1");
    // The clearing destructor belongs to GridAnimationsTest, which this test does not use, so the
    // border is cleared here.
    gridLayer->clearAnimationsAndStopSounds();
}

}  // namespace
