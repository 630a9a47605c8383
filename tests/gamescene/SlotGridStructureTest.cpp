/*
 * Checks the geometry that SlotGridStructure works out from a layout, the row counts and the
 * tiles: cell size and scale, row positions per reel, both position matrices and the rectangular
 * flag. Tests put frames into the sprite cache first, set the fixture's row counts, then call
 * build, since the structure does its measuring while it is constructed. The later tests feed it
 * broken grids and compare the contract message, and in some cases the crash log lines written on
 * the way.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/ContractAssertions.h"
#include "gamescene/SlotGridStructure.h"
#include "gamescene/SpinlineData.h"
#include "GridTestSupport.h"
#include "level/extraflags/MegaExtraFlag.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/StackedSingleExtraFlag.h"

namespace {

using engine::testing::expectViolation;

class SlotGridStructureTest : public gridtest::GridTest {
protected:
    std::unique_ptr<SlotGridStructure> build(engine::ui::Layout* layout, const std::vector<SlotTile>& tiles,
                                             bool emptySpace = false) {
        // The structure receives the address of the fixture's vector, so a test that wants other
        // row counts assigns rows before it calls build.
        return std::make_unique<SlotGridStructure>(layout, &rows, tiles, emptySpace, gameplaySettings());
    }

    std::vector<int> rows{3, 3, 3, 3, 3};
};

TEST_F(SlotGridStructureTest, TheCellIsTheReferenceFrameScaledToTheTileSizeIdentifier) {
    addFrame("7_item.png", 300, 300);
    struct Case {
        float identifierWidth, scale, cell;
    };
    // The scale is the identifier's width over the frame's width: 150 / 300 = 0.5 gives a cell of
    // 300 * 0.5 = 150, and 450 / 300 = 1.5 gives 450. A width of 0 sets no size, so the frame
    // keeps its own at scale 1.
    for (const Case& c : {Case{0, 1.0f, 300}, Case{150, 0.5f, 150}, Case{450, 1.5f, 450}}) {
        SCOPED_TRACE(c.identifierWidth);
        auto grid = build(gridLayout(5, 900, c.identifierWidth), {plainTile(7)});
        EXPECT_FLOAT_EQ(grid->getScale(), c.scale);
        EXPECT_FLOAT_EQ(grid->getCellSize().width, c.cell);
        EXPECT_FLOAT_EQ(grid->getCellSize().height, c.cell);
    }
}

TEST_F(SlotGridStructureTest, RowsSitFromTheBottomOfAFittingRectangleAndCentreInATallerOne) {
    addFrame("7_item.png", 150, 150);
    auto grid = build(gridLayout(5), {plainTile(7)});
    ASSERT_EQ(grid->getSpinlineData().size(), 5u);
    const SpinlineData& reel2 = grid->getSpinlineData()[2];
    EXPECT_EQ(reel2.m_rowCount, 3);
    EXPECT_FLOAT_EQ(reel2.m_reelAnchor.x, 2 * 150 + 75);  // centre x
    EXPECT_FLOAT_EQ(reel2.m_reelAnchor.y, 10);            // bottom y
    EXPECT_FLOAT_EQ(reel2.m_bottomCellCentre, 75);
    EXPECT_FLOAT_EQ(reel2.m_topLimit, 525);
    // Three rows give four positions, 150 apart from 75 up. The last, 525, lies one cell above the
    // top visible row at 375 and equals m_topLimit. The values are measured from the bottom of the
    // reel, without the anchor's 10.
    EXPECT_EQ(reel2.m_tileYPositions, (std::vector<float>{75, 225, 375, 525}));
    EXPECT_FLOAT_EQ(reel2.m_reelSize.height, 450);
    EXPECT_FLOAT_EQ(reel2.m_reelCellSize.y, 150);

    auto taller = build(gridLayout(5, 600), {plainTile(7)});
    // Three rows need 450 of the 600 points. Half of the spare 150 goes below them, which lifts
    // the first centre from 75 to 75 + 75 = 150.
    EXPECT_EQ(taller->getSpinlineData()[0].m_tileYPositions, (std::vector<float>{150, 300, 450, 600}));
}

TEST_F(SlotGridStructureTest, TheInvertedMatrixListsTheVisibleRowsTopRowFirst) {
    addFrame("7_item.png", 150, 150);
    rows = {3, 4, 3};
    auto grid = build(gridLayout(3, 600), {plainTile(7)});
    const auto& positions = grid->getPositionsMatrix();
    const auto& inverted = grid->getInvertedPositionsMatrix();
    ASSERT_EQ(positions.size(), 3u);
    ASSERT_EQ(inverted.size(), 3u);
    for (size_t reel = 0; reel < 3; ++reel) {
        SCOPED_TRACE(reel);
        // The normal matrix runs bottom to top and keeps the extra position above the reel; the
        // inverted one drops it. For three rows, inverted row 0 is therefore position 2, not
        // position 3.
        ASSERT_EQ(positions[reel].size(), static_cast<size_t>(rows[reel] + 1));
        ASSERT_EQ(inverted[reel].size(), static_cast<size_t>(rows[reel]));
        for (int row = 0; row < rows[reel]; ++row) {
            EXPECT_EQ(inverted[reel][row], positions[reel][rows[reel] - 1 - row]);
        }
    }
    // Reel 1 has four rows in 600 points: its top visible row is centred at 10 + 525.
    EXPECT_EQ(inverted[1][0], engine::Vec2(225, 535));
    EXPECT_FALSE(grid->isGridRectangular());
}

TEST_F(SlotGridStructureTest, EmptySpaceShrinksTheReelCellToTheTilesAlone) {
    addFrame("7_item.png", 150, 150);
    rows = {3, 5, 1};
    struct Case {
        size_t reel;
        float height;
    };
    auto spaced = build(gridLayout(3, 900), {plainTile(7)}, true);
    // The height is that of the tiles alone, shared among all rows, where every second row is a
    // space. Three rows hold two tiles, 2 * 150 / 3 = 100; five hold three, 3 * 150 / 5 = 90; a
    // single row has no space and stays 150. The width is untouched.
    for (const Case& c : {Case{0, 100}, Case{1, 90}, Case{2, 150}}) {
        SCOPED_TRACE(c.reel);
        EXPECT_FLOAT_EQ(spaced->getSpinlineData()[c.reel].m_reelCellSize.y, c.height);
        EXPECT_FLOAT_EQ(spaced->getSpinlineData()[c.reel].m_reelCellSize.x, 150);
    }
    auto plain = build(gridLayout(3, 900), {plainTile(7)}, false);
    for (const SpinlineData& reel : plain->getSpinlineData()) {
        EXPECT_FLOAT_EQ(reel.m_reelCellSize.y, 150);
    }
}

TEST_F(SlotGridStructureTest, AGridIsRectangularWhenEveryReelHasTheSameRowCount) {
    addFrame("7_item.png", 150, 150);
    struct Case {
        std::vector<int> rows;
        bool rectangular;
    };
    // A single reel has nothing to differ from, so it counts as rectangular.
    for (const Case& c : {Case{{3, 3, 3}, true}, Case{{3, 4, 3}, false}, Case{{5}, true}}) {
        rows = c.rows;
        auto grid = build(gridLayout(static_cast<int>(rows.size()), 900), {plainTile(7)});
        EXPECT_EQ(grid->isGridRectangular(), c.rectangular);
    }
}

TEST_F(SlotGridStructureTest, TheReferenceTileIsTheFirstThatCanStandOneRowHigh) {
    // The three frames differ in width so that the resulting cell tells which one was measured;
    // 160 would mean that a tile unable to stand one row high had been taken.
    addFrame("7_item.png", 120, 120);
    addFrame("7_item_1.png", 140, 140);
    addFrame("8_item.png", 160, 160);
    SlotTile mega = plainTile(8);
    mega.extraFlags.megaExtraFlag = std::make_shared<MegaExtraFlag>(2, 2);
    SlotTile stacked = plainTile(7);
    // Heights 3 and 1: the one-row height qualifies the tile although it is not listed first. For
    // a stacked tile the frame name carries the height, so 7_item_1.png with 140 is measured and
    // not 7_item.png with 120.
    stacked.extraFlags.stackedExtraFlag = std::make_shared<StackedExtraFlag>(StackedExtraFlag{{3, 1}});
    SlotTile tallOnly = plainTile(8);
    tallOnly.extraFlags.stackedSingleExtraFlag = std::make_shared<StackedSingleExtraFlag>(StackedSingleExtraFlag{{2}});
    struct Case {
        const char* name;
        std::vector<SlotTile> tiles;
        float width;
    };
    for (const Case& c : {Case{"mega then plain", {mega, plainTile(7)}, 120},
                          Case{"stacked with one among its heights", {stacked}, 140},
                          Case{"stacked-single only two high, then plain", {tallOnly, plainTile(7)}, 120}}) {
        SCOPED_TRACE(c.name);
        auto grid = build(gridLayout(5), c.tiles);
        EXPECT_FLOAT_EQ(grid->getCellSize().width, c.width);
    }
    javaPart->clear();

    SlotTile twoOrThree = plainTile(9);
    // Neither tile can be one row high, the first being two or three rows and the mega two, so
    // there is no reference tile and building stops.
    twoOrThree.extraFlags.stackedExtraFlag = std::make_shared<StackedExtraFlag>(StackedExtraFlag{{2, 3}});
    expectViolation([&] { build(gridLayout(5), {twoOrThree, mega}); }, "At least one tile should be one row height");
}

TEST_F(SlotGridStructureTest, AMissingReferenceFrameIsReportedAndTheDefaultCellTaken) {
    addFrame("3_item.png", 150, 150);
    addFrame("3_item_2.png", 150, 300);
    addFrame("Gem_big.png", 150, 150);
    // Tile 7 is the reference because it comes first, and its frame is absent. The structure does
    // not move on to tile 3, whose frame is present: the cell becomes the default 300 and not 150.
    auto grid = build(gridLayout(5), {plainTile(7), plainTile(3)});
    EXPECT_FLOAT_EQ(grid->getCellSize().width, 300);
    EXPECT_FLOAT_EQ(grid->getCellSize().height, 300);

    const std::string text = "Could not find 7_item.png frame. Default cell size(300.00, 300.00) taken as reference tile size.";
    // The report gives the text, the plists, the cached item frames and the mode's tiles. No plist
    // is named, as the frames were added one by one, and Gem_big.png is left out because it is no
    // item frame.
    EXPECT_EQ(javaPart->crashLogLines(),
              (std::vector<std::string>{text, "Loaded level plist file names: ",
                                        "Spin items in sprite cache: 3_item.png  3_item_2.png  ",
                                        "Spin items in LevelConfig enabled in current game mode: ItemKey: 7, ItemKey: 3, "}));
    const auto errors = nonFatalErrors();
    ASSERT_EQ(errors.size(), 1u);
    const engine::ValueMap& error = errors[0].params.asValueMap();
    EXPECT_EQ(error.at("message").asString(), text);
    EXPECT_EQ(error.at("domain").asString(), text);
    EXPECT_EQ(error.at("errorCode").asString(), "0");
}

TEST_F(SlotGridStructureTest, BrokenGridsStopWithTheRuleTheyBreak) {
    addFrame("7_item.png", 150, 150);
    expectViolation([&] { build(nullptr, {plainTile(7)}); }, "Slot grid layout is not specified. Please check the CSD.");
    rows = {};
    expectViolation([&] { build(gridLayout(0), {plainTile(7)}); }, "Spin lines are empty.");
    // One bad reel is enough: the first has valid rows, the second has none.
    rows = {3, 0};
    expectViolation([&] { build(gridLayout(2), {plainTile(7)}); }, "m_rowCount is invalid.");
    rows = {3};
    auto grid = build(gridLayout(1), {plainTile(7)});
    // The constructor has already filled the reel rectangles, and a second call would add them
    // again, so the method demands an empty list.
    expectViolation([&] { grid->createGridReelsContainer(); }, "m_gridReelRectVec.empty()");
    expectViolation([] { SpinlineData(3, {}, 0, 0, {}, {}, {}); }, "Tile Y positions are empty");
}

TEST_F(SlotGridStructureTest, AMissingReelRectangleStopsNamingItAfterTheLookupLine) {
    addFrame("7_item.png", 150, 150);
    // Four rectangles for five row counts. Names count from zero, so reelRect3 is the last one
    // present and reelRect4 the one reported.
    engine::ui::Layout* layout = gridLayout(4);
    expectViolation([&] { build(layout, {plainTile(7)}); },
                    "The grid scene GridLayer has no reel rectangle reelRect4 in slotgrid");
    const auto lines = javaPart->crashLogLines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 matches at the start of the text alone, which makes this a prefix
    // check: the lookup's own line is logged before building stops.
    EXPECT_EQ(lines[0].rfind("UIChildCaster::getChildByName", 0), 0u);
}

}  // namespace
