#include "level/extraflags/RubyExtraFlag.h"
#include "spin/grid/EmptySpacer.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/random/TileGenerator.h"
#include "SpinTestSupport.h"

// The number and order of draws of grid generation is what keeps a seeded report the same from
// build to build: the mystery replacer; per reel and per tile the space bit, the weighted draw,
// the height, the multiplier value, the transformer activation and the fillers above mega
// pieces; then one window offset per reel without a mega piece.
namespace {

using Calls = std::vector<std::string>;

class DrawOrderTest : public SeededSpinTest {
protected:
    void load(std::vector<SlotTile> tileSet, std::vector<int> rows, bool emptySpace) {
        tiles = std::move(tileSet);
        rowCounts = std::move(rows);
        generator.setCurrentTiles(&tiles);
        spacer.configure(&winlines, emptySpace);
        grid.configure(&rowCounts);
    }
    static int rowsOf(const SimulationTileColumn& column) {
        int rows = 0;
        for (const SimulationTile& tile : column) {
            rows += tile.getHeight();
        }
        return rows;
    }
    static void append(Calls& calls, std::initializer_list<const char*> more) {
        calls.insert(calls.end(), more.begin(), more.end());
    }

    std::vector<SlotTile> tiles;
    std::vector<int> rowCounts;
    Winlines winlines{{1, 1, 1}};
    TileGenerator generator;
    EmptySpacer spacer;
    SimulationGrid grid{generator, spacer};
};

// Reel 0 holds only a mystery tile, reel 1 only its replacer (a multiplier and transformer
// tile), reel 2 a stacked tile; the ruby tile keeps the filler weights valid without ever being
// drawn.
TEST_F(DrawOrderTest, MysteryThenEachTileWithItsFeaturesThenOffsets) {
    SlotTile replacer = makeMultiplierTile(2, "Boost", {0.0f, 1.0f, 0.0f}, {{2, 50}});
    replacer.extraFlags.transformerExtraFlag = makeTransformerTile(0, "", {}, 50, 1).extraFlags.transformerExtraFlag;
    SlotTile ruby = makeTile(4, "Gem", {0.0f, 0.0f, 1e-20f});
    ruby.extraFlags.rubyExtraFlag = std::make_shared<RubyExtraFlag>();
    std::vector<SlotTile> set{makeMysteryTile(1, "Mask", {1.0f, 0.0f, 0.0f}), replacer,
                              makeStackedTile(3, "Tower", {0.0f, 0.0f, 1.0f}, {1, 2}), ruby};
    RecordedDraws recorded;
    load(std::move(set), {2, 2, 2}, false);
    EXPECT_EQ(recorded.calls(), Calls{"N 0 0.333333"});  // the first replacer, drawn at load

    recorded.clear();
    grid.generateGrid();
    Calls expected{"N 0 0.333333"};
    // The two places of reel 0 (the mystery tile) and the two of reel 1 (its replacer) alike:
    // draw, height, the replacer's features.
    for (int tile = 0; tile < 4; ++tile) {
        append(expected, {"N 0 1", "I 0 0", "N 0 100", "N 0 100"});
    }
    for (int tile = 0; tile < 2; ++tile) {
        append(expected, {"N 0 1", "I 0 1"});
    }
    append(expected, {"I 0 0", "I 0 0"});
    expected.push_back("I 0 " + std::to_string(rowsOf(grid.getReel(2)) - 2));
    EXPECT_EQ(recorded.calls(), expected);
    EXPECT_EQ(grid.getReel(0)[0].getTile(), &tiles[1]);
}

// With empty spacing every tile starts with the space bit; empty places draw nothing more.
TEST_F(DrawOrderTest, EmptySpacingDrawsTheBitBeforeEveryTile) {
    winlines = {{1}};
    load({makeMultiplierTile(1, "Boost", {1.0f}, {{3, 10}})}, {3}, true);
    for (int round = 0; round < 4; ++round) {
        RecordedDraws recorded;
        grid.generateGrid();
        Calls expected;
        for (const SimulationTile& tile : grid.getReel(0)) {
            expected.push_back("I 0 1");
            if (!tile.getTile()->isEmptyTile) {
                append(expected, {"N 0 1", "I 0 0", "N 0 100"});
            }
        }
        expected.push_back("I 0 0");
        EXPECT_EQ(recorded.calls(), expected);
    }
}

// Reel 0 draws a plain tile, then a mega tile two reels wide on row 1: one filler is drawn on
// reel 1 before its piece, reel 1 then draws its last tile, and only reel 2 draws an offset.
TEST_F(DrawOrderTest, MegaFillersFollowTheMegaTileAndItsReelsDrawNoOffset) {
    load({makeTile(1, "A", {1.0f, 1.0f, 1.0f}), makeMegaTile(2, "Giant", {1.0f, 0.0f, 0.0f}, 2, 2)}, {2, 3, 3}, false);
    bool checked = false;
    for (uint32_t seed = 0; seed < 64 && !checked; ++seed) {
        RandomNumberGenerator::seed(seed);
        RecordedDraws recorded;
        grid.generateGrid();
        const SimulationTileColumn& first = grid.getReel(0);
        if (first[0].getTile() != &tiles[0] || first[1].getTile() != &tiles[1]) {
            continue;
        }
        checked = true;
        const Calls expected{"N 0 2", "I 0 0",                                      // reel 0: A
                             "N 0 2", "I 0 0", "N 0 1", "I 0 0",                    // reel 0: Giant, filler on reel 1
                             "N 0 1", "I 0 0",                                      // reel 1: its third tile
                             "N 0 1", "I 0 0", "N 0 1", "I 0 0", "N 0 1", "I 0 0",  // reel 2
                             "I 0 0"};                                              // reel 2's offset
        EXPECT_EQ(recorded.calls(), expected);
        EXPECT_EQ(grid.getTopRowForReel(0), 0);
        EXPECT_EQ(grid.getTopRowForReel(1), 0);
    }
    EXPECT_TRUE(checked);
}

// Seeded twice, the same tiles, heights and marks come out.
TEST_F(DrawOrderTest, ASeedReplaysTheOutcome) {
    load({makeStackedTile(1, "Tower", {2.0f, 1.0f, 1.0f}, {1, 2, 3}),
          makeMultiplierTile(2, "Boost", {1.0f, 1.0f, 1.0f}, {{2, 60}}), makeTile(3, "A", {3.0f, 3.0f, 3.0f})},
         {3, 3, 3}, false);
    std::vector<std::string> runs[2];
    for (std::vector<std::string>& run : runs) {
        RandomNumberGenerator::seed(4242u);
        for (int spin = 0; spin < 20; ++spin) {
            grid.generateGrid();
            grid.normaliseGrid();
            for (int reel = 0; reel < 3; ++reel) {
                for (const SimulationTile& tile : grid.getReel(reel)) {
                    run.push_back(tile.getTile()->name + std::to_string(tile.getHeight()) +
                                  tile.getProperties().getPropertyTypeNames());
                }
            }
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
