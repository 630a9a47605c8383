/*
 * Drives a simulated slot grid through generation, normalisation, nudging, tile drops and direct
 * replacement, and checks that its different views stay consistent. Each reel is a column of tiles
 * that can reach above and below the visible window, so a column index and a visible row are
 * different coordinates, joined by a mapping. The fixture's load() has to run before a generation,
 * because it connects the tile set, row counts and win lines to the generator, the spacer and both
 * grids. Random cases loop over rounds or seeds, and several count what they met so that a loop
 * that never reached its case fails. The last tests use the slot grid, the mega tile adder and the
 * empty spacer on their own.
 */
#include <functional>
#include <set>

#include "spin/grid/EmptySpacer.h"
#include "spin/grid/ExpandedTile.h"
#include "spin/grid/MegaTileAdder.h"
#include "spin/grid/ReelNudgeDirection.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/TileGenerator.h"
#include "spin/tiles/BlankTileProperty.h"
#include "spin/tiles/ExpandedTileProperty.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"
#include "spin/tiles/ReplacedByMysteryProperty.h"
#include "SpinTestSupport.h"
#include "support/GridChecks.h"

namespace {

using Type = TileProperty::Type;

// A grid over hand-made tiles. Tiles that must exist for the filler weights to be valid but
// should never come out of a draw get a weight far below the float spacing of the others.
class SimulationGridTest : public SeededSpinTest {
protected:
    // The members are assigned before their addresses are handed out. Generated tiles point into
    // the tiles vector, so loading another set leaves tiles of an earlier generation with stale
    // pointers until the grid is generated again.
    void load(std::vector<SlotTile> tileSet, std::vector<int> rows, bool emptySpace = false,
              Winlines lines = {{1, 1, 1, 1, 1}}) {
        tiles = std::move(tileSet);
        rowCounts = std::move(rows);
        winlines = std::move(lines);
        generator.setCurrentTiles(&tiles);
        spacer.configure(&winlines, emptySpace);
        grid.configure(&rowCounts);
        slotGrid.configure(&rowCounts);
    }
    // Takes an index into the column, hidden tiles included, not a visible row. After
    // normalisation has put one tile above the window, visible row 0 is index 1.
    const SimulationTile& at(int reel, int index) const { return grid.getSimulationTile(TilePosition(reel, index)); }
    // Slot tile names of a column, top first, "-" for an empty place.
    std::string columnNames(int reel) const {
        // An empty string means no name has been written yet, so the separator is left out before
        // the first one: three places give "- A -".
        std::string names;
        for (const SimulationTile& tile : grid.getReel(reel)) {
            names +=
                (names.empty() ? "" : " ") + (tile.getTile()->isEmptyTile ? std::string("-") : tile.getTile()->name);
        }
        return names;
    }
    // Compares neighbouring tiles, not rows, so a tall tile counts once. A column of one tile or
    // none passes. A failed ASSERT leaves this helper but not the test that called it.
    void expectAlternation(int reel) const {
        const SimulationTileColumn& column = grid.getReel(reel);
        for (size_t i = 1; i < column.size(); ++i) {
            ASSERT_NE(column[i].getTile()->isEmptyTile, column[i - 1].getTile()->isEmptyTile) << columnNames(reel);
        }
    }

    std::vector<SlotTile> tiles;
    std::vector<int> rowCounts;
    Winlines winlines;
    TileGenerator generator;
    EmptySpacer spacer;
    // Declared after the generator and the spacer, because members are initialised in declaration
    // order and the grid refers to both. Reconfiguring either of them later therefore changes how
    // this grid behaves.
    SimulationGrid grid{generator, spacer};
    SlotGrid slotGrid;
};

TEST_F(SimulationGridTest, OneRowTilesGetOneFillerAboveOnNormalisation) {
    load({makeTile(1, "A", {1.0f, 1.0f}), makeTile(2, "B", {1.0f, 1.0f})}, {3, 3});
    grid.generateGrid();
    for (int reel = 0; reel < 2; ++reel) {
        EXPECT_EQ(grid.getSimulationTilesCount(reel), 3);
        EXPECT_EQ(grid.getTopRowForReel(reel), 0);
        EXPECT_EQ(grid.getBottomRowCountForReel(reel), 0);
    }
    // The grid-wide value is 1 although both windows start at 0. Normalisation brings each reel up
    // to it by adding a tile above, so 3 tiles become 4 and visible row 2 moves from index 2 to
    // index 3.
    EXPECT_EQ(grid.getHighestRowIndexInGrid(), 1);
    // A copy, since normalisation changes the column. The same slot tile is expected one index
    // further down afterwards.
    const SimulationTile firstVisible = at(0, 0);
    grid.normaliseGrid();
    for (int reel = 0; reel < 2; ++reel) {
        EXPECT_EQ(grid.getSimulationTilesCount(reel), 4);
        EXPECT_EQ(grid.getTopRowForReel(reel), 1);
        EXPECT_EQ(grid.getBottomRowCountForReel(reel), 0);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(grid.getSimulationGridPositionFromSlotGridPosition(TilePosition(reel, row)),
                      TilePosition(reel, row + 1));
        }
    }
    EXPECT_EQ(at(0, 1).getTile(), firstVisible.getTile());
}

// The mapping follows the heights: place p of a reel with offset o is covered by tile (o + p) / 3
// when every tile is three rows high, and a tile on three visible rows is visited three times.
TEST_F(SimulationGridTest, ATallTileCoversOneMappingEntryPerRow) {
    load({makeStackedTile(1, "Tower", {1.0f}, {3}), makeTile(2, "Never", {1e-30f})}, {3});
    // Just some offsets line a tile up with the window. The flag makes the test fail if none of
    // the 40 seeds gives one, which would leave the visiting check unused.
    bool alignedSeen = false;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        RandomNumberGenerator::seed(seed);
        grid.generateGrid();
        ASSERT_EQ(grid.getSimulationTilesCount(0), 3);
        const int offset = grid.getTopRowForReel(0);
        // Three tiles of three rows make 9 rows, split into those above, the 3 visible ones and
        // those below. With an offset of 4, the visible rows map to 4 / 3 = 1, 5 / 3 = 1 and 6 / 3
        // = 2, and 2 rows remain below.
        EXPECT_EQ(offset + 3 + grid.getBottomRowCountForReel(0), 9);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(grid.getSimulationGridPositionFromSlotGridPosition(TilePosition(0, row)).row, (offset + row) / 3);
        }
        if (offset % 3 == 0) {
            alignedSeen = true;
            std::vector<std::pair<const SimulationTile*, int>> visits;
            grid.iterateOverReelWith(
                [&](const SimulationTile& tile, const TilePosition& position) {
                    EXPECT_EQ(position.reel, 0);
                    visits.emplace_back(&tile, position.row);
                },
                0);
            // An offset of 3 puts tile 3 / 3 = 1 across the whole window. The visits are compared
            // by address, so the same tile object has to come back with rows 0, 1 and 2.
            const SimulationTile* covering = &at(0, offset / 3);
            EXPECT_EQ(visits, (std::vector<std::pair<const SimulationTile*, int>>{
                                  {covering, 0}, {covering, 1}, {covering, 2}}));
        }
    }
    EXPECT_TRUE(alignedSeen);
}

// Extraction, the mapping and the stacked view tell the same story after generation and after
// normalisation, on reels of different heights with tiles of several heights.
TEST_F(SimulationGridTest, ExtractionMappingAndStackedViewAgree) {
    load({makeStackedTile(1, "Tower", {2.0f, 2.0f, 2.0f}, {1, 2, 3}), makeTile(2, "A", {3.0f, 3.0f, 3.0f}),
          makeTile(3, "B", {1.0f, 1.0f, 1.0f})},
         {3, 5, 2});
    for (int round = 0; round < 60; ++round) {
        grid.generateGrid();
        // The plain state has to be checked first, because normalising alters the same grid in
        // place and cannot be undone for this round.
        for (bool normalised : {false, true}) {
            if (normalised) {
                grid.normaliseGrid();
            }
            // Both views are rebuilt in each pass; after normalisation the ones from the first
            // pass would describe the old columns.
            grid.extractSlotGrid(slotGrid);
            const auto stacked = grid.generateStackedExtendedSimulationGrid(grid.getReelsCount());
            for (int reel = 0; reel < 3; ++reel) {
                for (int row = 0; row < rowCounts[static_cast<size_t>(reel)]; ++row) {
                    grid_checks::expectPlaceShown(grid, slotGrid, stacked, TilePosition(reel, row));
                }
                if (normalised) {
                    EXPECT_EQ(grid.getTopRowForReel(reel), grid.getHighestRowIndexInGrid());
                    EXPECT_EQ(grid.getBottomRowCountForReel(reel), grid.getMaxBottomRowCount());
                    // With the windows lined up, a stacked column is as long as the shared top,
                    // its own visible rows and the shared bottom together: a top of 2, 5 visible
                    // rows and a bottom of 1 give 8 entries.
                    EXPECT_EQ(stacked[static_cast<size_t>(reel)].size(),
                              static_cast<size_t>(grid.getHighestRowIndexInGrid() +
                                                  rowCounts[static_cast<size_t>(reel)] + grid.getMaxBottomRowCount()));
                }
            }
        }
    }
}

// A generation writes the slot grid in the same pass (from its fresh mapping): every place shows
// what a later walk over the columns finds there, tall tiles and mega pieces included.
TEST_F(SimulationGridTest, AGeneratedOutcomeShowsWhatTheColumnsHold) {
    // The giant is two reels wide and has weight 0 on the last reel, where its second half would
    // have no reel to go to.
    load({makeMegaTile(1, "Giant", {1.0f, 1.0f, 0.0f}, 2, 2), makeTile(2, "A", {3.0f, 3.0f, 3.0f}),
          makeStackedTile(3, "Tower", {2.0f, 2.0f, 2.0f}, {1, 2, 3})},
         {3, 4, 2});
    // A second slot grid keeps the later walk apart from what the generation wrote; extracting
    // into the same one would overwrite the result under test.
    SlotGrid walked;
    walked.configure(&rowCounts);
    bool tallSeen = false;
    for (int round = 0; round < 80; ++round) {
        grid.generateOutcome(slotGrid);
        grid.extractSlotGrid(walked);
        for (int reel = 0; reel < 3; ++reel) {
            // A window that starts below index 0 shows that rows were left hidden above it, so the
            // rounds include more than the plain one-to-one mapping.
            tallSeen = tallSeen || grid.getTopRowForReel(reel) > 0;
            for (int row = 0; row < rowCounts[static_cast<size_t>(reel)]; ++row) {
                ASSERT_EQ(slotGrid.getSlotTile(TilePosition(reel, row)), walked.getSlotTile(TilePosition(reel, row)))
                    << "round " << round << " reel " << reel << " row " << row;
            }
        }
    }
    EXPECT_TRUE(tallSeen);
}

TEST_F(SimulationGridTest, EachVisiblePlaceIsVisitedOnceWithTheTileThatCoversIt) {
    // One-row outcomes (the mapping the identity, the columns in order), then the same after
    // nudges, which move the windows and wrap the columns' rings.
    for (const bool spaced : {false, true}) {
        SCOPED_TRACE(spaced);
        load({makeTile(1, "A", {1.0f, 1.0f, 1.0f}), makeTile(2, "B", {1.0f, 1.0f, 1.0f})}, {3, 4, 3}, spaced,
             {{1, 1, 1}});
        for (int round = 0; round < 12; ++round) {
            grid.generateOutcome(slotGrid);
            // Nudging is refused while empty space is off, so it is limited to the spaced pass.
            // Even rounds stay as generated, which covers both states of the columns.
            if (spaced && round % 2 == 1) {
                grid.nudge({ReelNudgeDirection::Up, ReelNudgeDirection::Down, ReelNudgeDirection::Up});
            }
            std::vector<TilePosition> visited;
            grid.iterateWith([&](const SimulationTile& tile, const TilePosition& position) {
                // Addresses are compared, since two different places can show equal tiles.
                EXPECT_EQ(&tile, &grid.getSimulationTileBySlotGridPosition(position)) << "round " << round;
                visited.push_back(position);
            });
            // The order is part of the check: reel by reel and top to bottom, 3 + 4 + 3 = 10
            // positions without a repeat or a gap.
            std::vector<TilePosition> expected;
            for (int reel = 0; reel < 3; ++reel) {
                for (int row = 0; row < rowCounts[static_cast<size_t>(reel)]; ++row) {
                    expected.emplace_back(reel, row);
                }
            }
            EXPECT_EQ(visited, expected) << "round " << round;
        }
    }
}

TEST_F(SimulationGridTest, EmptyPlacesAlternateAfterNudgingAndNormalisation) {
    load({makeStackedTile(1, "Tower", {2.0f, 2.0f, 2.0f}, {1, 2}), makeTile(2, "A", {3.0f, 3.0f, 3.0f})}, {3, 4, 3},
         true, {{1, 2, 1}});
    // One direction per reel. The third set passes the raw value 7 where the others use a named
    // direction, and the same alternation has to hold for it.
    const std::vector<ReelNudgeDirection> directions[] = {
        {ReelNudgeDirection::Up, ReelNudgeDirection::Down, ReelNudgeDirection::None},
        {ReelNudgeDirection::Down, ReelNudgeDirection::None, ReelNudgeDirection::Up},
        {static_cast<ReelNudgeDirection>(7), ReelNudgeDirection::Up, ReelNudgeDirection::Up},
    };
    for (int round = 0; round < 30; ++round) {
        grid.generateGrid();
        for (int reel = 0; reel < 3; ++reel) {
            expectAlternation(reel);
        }
        grid.nudge(directions[round % 3]);
        // Nudges shift the reels differently, so their windows no longer start at the same row.
        // Normalising adds tiles to line them up again, and those have to continue the alternation
        // too.
        grid.normaliseGrid();
        grid.extractSlotGrid(slotGrid);
        for (int reel = 0; reel < 3; ++reel) {
            expectAlternation(reel);
            EXPECT_EQ(grid.getTopRowForReel(reel), grid.getHighestRowIndexInGrid());
        }
    }
}

TEST_F(SimulationGridTest, NudgingMovesTheWindowByOneRow) {
    load({makeTile(1, "A", {1.0f, 1.0f, 1.0f})}, {3, 3, 3}, true, {{1, 1, 1}});
    grid.generateGrid();
    // The state before the nudge is recorded as numbers and copied tiles, because the nudge
    // changes the columns they are read from.
    std::vector<int> tops, bottoms, sizes;
    for (int reel = 0; reel < 3; ++reel) {
        tops.push_back(grid.getTopRowForReel(reel));
        bottoms.push_back(grid.getBottomRowCountForReel(reel));
        sizes.push_back(grid.getSimulationTilesCount(reel));
    }
    const SimulationTile top0 = at(0, 0);
    const SimulationTile top1 = at(1, 0);
    const int highest = grid.getHighestRowIndexInGrid();
    grid.nudge({ReelNudgeDirection::Up, ReelNudgeDirection::Down, ReelNudgeDirection::None});
    // Up: a place below, the window one further down the column. Down: a place above.
    EXPECT_EQ(grid.getSimulationTilesCount(0), sizes[0] + 1);
    // The new place goes to the end of column 0, so index 0 keeps its tile while the window start
    // moves from t to t + 1. The rows below the window stay the same in number: one is added and
    // one becomes visible.
    EXPECT_EQ(grid.getTopRowForReel(0), tops[0] + 1);
    EXPECT_EQ(grid.getBottomRowCountForReel(0), bottoms[0]);
    EXPECT_EQ(at(0, 0).getTile(), top0.getTile());
    EXPECT_EQ(grid.getSimulationTilesCount(1), sizes[1] + 1);
    EXPECT_EQ(grid.getTopRowForReel(1), tops[1]);
    // The new place goes in front of column 1, which pushes the old top tile to index 1. The start
    // index of the window stays the same, but it now shows one row earlier and leaves one more
    // below.
    EXPECT_EQ(grid.getBottomRowCountForReel(1), bottoms[1] + 1);
    EXPECT_EQ(at(1, 1).getTile(), top1.getTile());
    EXPECT_NE(at(1, 0).getTile()->isEmptyTile, top1.getTile()->isEmptyTile);
    EXPECT_EQ(grid.getSimulationTilesCount(2), sizes[2]);
    // The grid-wide value is a running maximum: a reel nudged from 0 to 1 raises a value of 0 but
    // leaves a value of 1 alone.
    EXPECT_EQ(grid.getHighestRowIndexInGrid(), std::max(highest, tops[0] + 1));
    EXPECT_GE(grid.getMaxBottomRowCount(), bottoms[1] + 1);

    expectViolation([&] { grid.nudge({ReelNudgeDirection::Up}); }, "Invalid nudgeDirectionsForReels size");
    // The grid uses this same spacer, so switching empty space off here is enough to make the
    // nudging call illegal. It is switched on again before the reels are cleared, so that the last
    // call stops at the empty reel instead.
    spacer.configure(&winlines, false);
    expectViolation([&] { grid.addSimulationTileForNudging(0, true); }, "Invalid addSimulationTileForNudging call");
    spacer.configure(&winlines, true);
    grid.clearReels();
    expectViolation([&] { grid.addSimulationTileForNudging(0, false); }, "Rell should not be empthy");
}

TEST_F(SimulationGridTest, AlignmentPutsATileOnTheFirstWinLine) {
    // The first line asks for a tile on row 1, row 0 and row 2 of the three reels. Alternating
    // from there gives "- A -" for the first reel and "A - A" for the other two. The second line
    // would want "A - A" on reel 0, so using it would show.
    load({makeTile(1, "A", {1.0f, 1.0f, 1.0f})}, {3, 3, 3}, true, {{1, 0, 2}, {0, 0, 0}});
    spacer.setAlignToFirstWinline(true);
    for (int round = 0; round < 10; ++round) {
        grid.generateGrid();
        EXPECT_EQ(columnNames(0), "- A -");
        EXPECT_EQ(columnNames(1), "A - A");
        EXPECT_EQ(columnNames(2), "A - A");
    }
}

// Won rows 0 and 2 of a reel with one hidden tile H above A, B, C: B drops to row 2, H to
// row 1, a new tile lands on row 0 and another stays hidden.
TEST_F(SimulationGridTest, PopAndDropRemovesBothWonTiles) {
    // The generator can draw nothing but New, while H, A, B and C live outside the tile set. A
    // name or an address therefore tells a fresh tile from one that dropped.
    load({makeTile(9, "New", {1.0f})}, {3});
    const SlotTile hidden = makeTile(1, "H", {1.0f});
    const SlotTile visible[] = {makeTile(2, "A", {1.0f}), makeTile(3, "B", {1.0f}), makeTile(4, "C", {1.0f})};
    grid.generateGrid();
    grid.normaliseGrid();
    // Normalising has made the column four places long. This call takes the column index, where 0
    // is the hidden place, while the replacements below take visible rows, so row 0 lands on index
    // 1.
    grid.getSimulationTileReference(TilePosition(0, 0)) = SimulationTile(&hidden, 1);
    for (int row = 0; row < 3; ++row) {
        grid.replaceSimulationTile(TilePosition(0, row), SimulationTile(&visible[row], 1));
    }
    EXPECT_EQ(columnNames(0), "H A B C");
    RecordedDraws recorded;
    // The lower place is named first, so the result must not depend on the won places being listed
    // from the top.
    grid.popAndDropTiles({TilePosition(0, 2), TilePosition(0, 0)});
    EXPECT_EQ(columnNames(0), "New New H B");
    // The recorder is created after the setup, so it holds just the draws of the drop: a number
    // and an integer for each of the two new tiles. The integer is drawn even though 0 is its one
    // possible value.
    EXPECT_EQ(recorded.calls(), (std::vector<std::string>{"N 0 1", "I 0 0", "N 0 1", "I 0 0"}));
    grid.extractSlotGrid(slotGrid);
    EXPECT_EQ(slotGrid.getSlotTile(TilePosition(0, 0))->name, "New");
    EXPECT_EQ(slotGrid.getSlotTile(TilePosition(0, 1)), &hidden);
    EXPECT_EQ(slotGrid.getSlotTile(TilePosition(0, 2)), &visible[1]);
}

TEST_F(SimulationGridTest, MegaPiecesKeepTheirReelsWindowAtTheTop) {
    // The weights let the giant start on reel 0 alone, so whatever part of it turns up on reel 1
    // is a piece of an origin on reel 0. Towers are kept off reel 0 but give reel 1 tiles of
    // different heights.
    load({makeMegaTile(1, "Giant", {1.0f, 0.0f, 0.0f}, 2, 2), makeTile(2, "A", {1.0f, 1.0f, 1.0f}),
          makeStackedTile(3, "Tower", {0.0f, 1.0f, 1.0f}, {1, 2, 3})},
         {3, 3, 3});
    int piecesSeen = 0;
    for (int round = 0; round < 80; ++round) {
        grid.generateGrid();
        grid_checks::expectReelsWithMegaPiecesAtTheTop(grid);
        // Counts the rounds with a piece on reel 1; without one, the comparison below would have
        // nothing to check.
        piecesSeen += grid.isPieceOfMegaTileFoundOnReel(1) ? 1 : 0;
        // Every piece on reel 1 sits at the same start row as its origin on reel 0.
        const SimulationTileColumn& origins = grid.getReel(0);
        const SimulationTileColumn& pieces = grid.getReel(1);
        // Start rows are sums of the heights above, not indexes: after a one-row tile and a
        // two-row tile the next one starts on row 3. The two columns can hold different numbers of
        // tiles, so indexes would not match.
        int originRow = 0;
        for (const SimulationTile& origin : origins) {
            if (origin.hasProperty(Type::Mega)) {
                int pieceRow = 0;
                bool found = false;
                for (const SimulationTile& piece : pieces) {
                    // A piece belongs to an origin when it refers to the very same mega property
                    // object. Matching by slot tile would confuse two giants in one column.
                    if (piece.hasProperty(Type::PieceOfMega) &&
                        piece.getProperty<PieceOfMegaTileProperty>(Type::PieceOfMega)->getMegaOriginMegaTile() ==
                            origin.getProperty<MegaTileProperty>(Type::Mega)) {
                        EXPECT_EQ(pieceRow, originRow);
                        EXPECT_FALSE(piece.hasProperty(Type::Mega));
                        found = true;
                    }
                    pieceRow += piece.getHeight();
                }
                EXPECT_TRUE(found);
            }
            originRow += origin.getHeight();
        }
    }
    EXPECT_GT(piecesSeen, 0);
}

TEST_F(SimulationGridTest, RiggingPutsABlankMarkedTileOnThePlace) {
    load({makeTile(1, "A", {1.0f, 1.0f}), makeStackedTile(2, "Tower", {1.0f, 1.0f}, {1, 2})}, {3, 3});
    const SlotTile rigged = makeMultiplierTile(7, "Rig", {1.0f, 1.0f}, {{4, 100}});
    grid.generateGrid();
    // The place may be covered by a two-row tower. The rigged tile has to be one row high all the
    // same, and the lookup by visible place has to find it afterwards.
    grid.rigBasedOnSlotTile(TilePosition(1, 2), &rigged);
    const SimulationTile& tile = grid.getSimulationTileBySlotGridPosition(TilePosition(1, 2));
    EXPECT_EQ(tile.getTile(), &rigged);
    EXPECT_EQ(tile.getHeight(), 1);
    EXPECT_TRUE(tile.hasProperty(Type::Blank));
    EXPECT_EQ(tile.getProperty<MultiplierTileProperty>(Type::Multiplier)->getValue(), 4);
}

TEST_F(SimulationGridTest, ExpansionsAndReplacementMarks) {
    load({makeTile(1, "A", {1.0f, 1.0f})}, {3, 3});
    const SlotTile wild = makeTile(5, "Wild", {1.0f, 1.0f});
    grid.generateGrid();
    grid.normaliseGrid();
    // The expansion sits on row 2 and lists rows 0 and 1. The mark is expected on those rows and
    // on its own one, and nowhere on the other reel.
    grid.addExpandedPropertiesForExpandedTiles({ExpandedTile(&wild, TilePosition(1, 2), false, {0, 1})});
    for (int row = 0; row < 3; ++row) {
        const SimulationTile& tile = grid.getSimulationTileBySlotGridPosition(TilePosition(1, row));
        EXPECT_EQ(tile.getProperty<ExpandedTileProperty>(Type::Expanded)->getExpandingSlotTile(), &wild);
        EXPECT_FALSE(grid.getSimulationTileBySlotGridPosition(TilePosition(0, row)).hasProperty(Type::Expanded));
    }

    // One mark object is put on two tiles. Removal takes it from the visible tile and leaves the
    // hidden one, so it works on the window and not on the whole column.
    const auto mark = std::make_shared<ReplacedByMysteryProperty>(SimulationTile(&wild, 1));
    grid.getSimulationTileReference(TilePosition(0, 0)).addProperty(mark);  // hidden above the window
    grid.getSimulationTileReference(TilePosition(0, 1)).addProperty(mark);  // visible row 0
    grid.removeReplacedByMysteryAndReplacedByTransformProperties();
    EXPECT_TRUE(at(0, 0).hasProperty(Type::ReplacedByMystery));
    EXPECT_FALSE(at(0, 1).hasProperty(Type::ReplacedByMystery));
}

// Detectors skip their search for a mark the last generation says no tile carries: that answer
// may only be "no" when no tile of the columns has the mark, and is "may" again after any change.
TEST_F(SimulationGridTest, AGenerationTellsWhichMarksItsTilesMayCarry) {
    load({makeTile(1, "A", {4.0f, 4.0f, 4.0f}), makeStackedTile(2, "Tower", {1.0f, 1.0f, 1.0f}, {1, 2}),
          makeMultiplierTile(3, "Double", {0.5f, 0.5f, 0.5f}, {{2, 50}}),
          makeTransformerTile(4, "Wizard", {0.2f, 0.2f, 0.2f}, 50, 1), makeMegaTile(5, "Dragon", {0.2f, 0.2f, 0.0f}, 2, 2)},
         {3, 3, 3});
    const Type kinds[] = {Type::Multiplier, Type::Transformer, Type::Mega};
    // Counts, per kind of mark, the seeds for which the grid ruled the mark out.
    int answeredNo[3] = {0, 0, 0};
    for (uint32_t seed = 0; seed < 300; ++seed) {
        RandomNumberGenerator::seed(seed);
        grid.generateOutcome(slotGrid);
        for (size_t kind = 0; kind < 3; ++kind) {
            bool carried = false;
            for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
                // Walks whole columns, hidden places included, because the answer covers tiles
                // that are out of view.
                for (const SimulationTile& tile : grid.getReel(reel)) carried = carried || tile.hasProperty(kinds[kind]);
            }
            // The check goes one way. A "no" with a marked tile present fails, while a "may"
            // without one is allowed and merely costs a search.
            if (!grid.mayHoldProperty(kinds[kind])) {
                ASSERT_FALSE(carried) << "seed " << seed;
                ++answeredNo[kind];
            }
        }
    }
    // Each answer is given in both directions over these seeds.
    for (int count : answeredNo) {
        EXPECT_GT(count, 0);
        EXPECT_LT(count, 300);
    }
}

// One-row tiles fill exactly their windows, so a mark the generation made is on a visible place;
// taller tiles may leave a marked one out of view, and a change forgets what was made.
TEST_F(SimulationGridTest, AOneRowGenerationTellsWhenAVisibleTileShowsAMark) {
    const SlotTile tower = makeStackedTile(5, "Tower", {1.0f, 1.0f, 1.0f}, {1, 2});
    for (const bool withTallTiles : {false, true}) {
        SCOPED_TRACE(withTallTiles);
        // This local list hides the fixture's member of the same name. It is passed by value, so
        // the generated tiles point into the member's copy and not into this one.
        std::vector<SlotTile> tiles{makeTile(1, "A", {4.0f, 4.0f, 4.0f}),
                                    makeMultiplierTile(3, "Double", {0.5f, 0.5f, 0.5f}, {{2, 50}}),
                                    makeTransformerTile(4, "Wizard", {0.3f, 0.3f, 0.3f}, 50, 1)};
        if (withTallTiles) tiles.push_back(tower);
        load(tiles, {3, 3, 3});
        const Type kinds[] = {Type::Multiplier, Type::Transformer};
        int shownCount[2] = {0, 0};
        for (uint32_t seed = 0; seed < 300; ++seed) {
            RandomNumberGenerator::seed(seed);
            grid.generateOutcome(slotGrid);
            for (size_t kind = 0; kind < 2; ++kind) {
                const bool shown = grid.anyVisibleTile([&](const SimulationTile& tile) { return tile.hasProperty(kinds[kind]); });
                // With tall tiles in the set the expected answer is false even when a marked tile
                // is visible. A false therefore means "not known to show", and a caller still has
                // to look for itself.
                ASSERT_EQ(grid.showsProperty(kinds[kind]), shown && !withTallTiles) << "seed " << seed;
                shownCount[kind] += shown ? 1 : 0;
            }
        }
        for (int count : shownCount) {
            EXPECT_GT(count, 0);
            EXPECT_LT(count, 300);
        }
    }
    RandomNumberGenerator::seed(1);
    load({makeMultiplierTile(3, "Double", {1.0f, 1.0f}, {{2, 100}})}, {2, 2});
    grid.generateOutcome(slotGrid);
    ASSERT_TRUE(grid.showsProperty(Type::Multiplier));
    // The returned reference is dropped without a write. Handing it out is enough to withdraw the
    // answer, since the grid cannot see what is later done through it.
    grid.getSimulationTileReference(TilePosition(0, 0));
    EXPECT_FALSE(grid.showsProperty(Type::Multiplier));
}

TEST_F(SimulationGridTest, AChangedGridMayCarryAnyMark) {
    load({makeTile(1, "A", {1.0f, 1.0f}), makeStackedTile(2, "Tower", {1.0f, 1.0f}, {1, 2})}, {3, 3});
    const SlotTile doubled = makeMultiplierTile(3, "Double", {1.0f, 1.0f}, {{2, 100}});
    // Neither loaded tile carries a multiplier, so a "may" afterwards comes from the change
    // itself. Taking a reference, adding tiles and normalising bring in no multiplier here and
    // must still withdraw the "no".
    const std::vector<std::function<void()>> changes = {
        [&] { grid.replaceSimulationTile(TilePosition(0, 0), generator.generateSimulationTileFromSlotTile(&doubled)); },
        [&] { grid.rigBasedOnSlotTile(TilePosition(1, 1), &doubled); },
        [&] { grid.getSimulationTileReference(TilePosition(0, 0)); },
        [&] { grid.addSimulationTiles(); },
        [&] { grid.normaliseGrid(); },
    };
    for (size_t change = 0; change < changes.size(); ++change) {
        // Each change starts from a fresh outcome, which restores the "no"; otherwise the first
        // change would hide the effect of the later ones.
        grid.generateOutcome(slotGrid);
        ASSERT_FALSE(grid.mayHoldProperty(Type::Multiplier));
        changes[change]();
        EXPECT_TRUE(grid.mayHoldProperty(Type::Multiplier)) << "change " << change;
    }
}

TEST_F(SimulationGridTest, CopiesShareMarksButNotColumns) {
    load({makeMultiplierTile(1, "X", {1.0f}, {{3, 100}})}, {2});
    grid.generateGrid();
    SimulationGrid copy = grid;
    // The pointers are equal, so a copied grid refers to the same mark objects as its source.
    EXPECT_EQ(copy.getSimulationTile(TilePosition(0, 0)).getProperty<TileProperty>(Type::Multiplier),
              at(0, 0).getProperty<TileProperty>(Type::Multiplier));
    // Normalising the copy adds a tile above and takes it from 2 to 3, while the original stays at
    // 2. What was at index 0 is now at index 1 of the copy, which is why the mark is read there
    // below.
    copy.normaliseGrid();
    EXPECT_EQ(copy.getSimulationTilesCount(0), 3);
    EXPECT_EQ(grid.getSimulationTilesCount(0), 2);
    // The pool must not recycle marks the copy still holds.
    const auto kept = copy.getSimulationTile(TilePosition(0, 1)).getProperty<TileProperty>(Type::Multiplier);
    // Generating again replaces the tiles of the original while the copy still uses the old mark.
    // The copy must keep that same object, and neither new tile may be given it.
    grid.generateGrid();
    EXPECT_EQ(copy.getSimulationTile(TilePosition(0, 1)).getProperty<TileProperty>(Type::Multiplier), kept);
    EXPECT_NE(at(0, 0).getProperty<TileProperty>(Type::Multiplier), kept);
    EXPECT_NE(at(0, 1).getProperty<TileProperty>(Type::Multiplier), kept);
}

TEST_F(SimulationGridTest, AccessOutsideTheGridStops) {
    load({makeTile(1, "A", {1.0f, 1.0f})}, {3, 3});
    // Configuring sets the shape but creates no window position, so questions that depend on one
    // are refused until the first generation.
    expectViolation([&] { grid.getHighestRowIndexInGrid(); }, "m_topRow is not initialised");
    expectViolation([&] { grid.extractSlotGrid(slotGrid); }, "m_topRow is not initialised");
    grid.generateGrid();
    // This target has one reel and the grid has two, so the extraction is stopped by the bounds
    // check when it reaches the second reel.
    SlotGrid narrow;
    const std::vector<int> oneReel{3};
    narrow.configure(&oneReel);
    // Each action is paired with the message it should stop with. The indexes are the first ones
    // outside: reel 2 of two reels, and index 3 of a column that holds three one-row tiles.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { grid.getSimulationTilesCount(-1); }, "Reel Number can't be negative"},
        {[&] { grid.getSimulationTilesCount(2); }, "Reel Number out of range"},
        {[&] { grid.getSimulationTile(TilePosition(2, 0)); }, "Reel Index out of range"},
        {[&] { grid.getSimulationTile(TilePosition(0, 3)); }, "Row Index out of range"},
        {[&] { grid.isPieceOfMegaTileFoundOnReel(2); }, "reelIndex < m_reels.size()"},
        {[&] { grid.extractSlotGrid(narrow); }, "Reel Index out of range"},
        {[&] { grid.nudge({}); }, "Invalid nudgeDirectionsForReels size"},
    };
    for (const auto& [action, message] : cases) {
        SCOPED_TRACE(message);
        expectViolation(action, message);
    }
    // An empty pair of braces becomes an empty std::function, and calling one throws
    // std::bad_function_call, so this is an exception and not a contract violation.
    EXPECT_THROW(grid.iterateOverReelWith({}, 0), std::bad_function_call);
    EXPECT_THROW(grid.iterateWith({}), std::bad_function_call);
}

// A mode change to the same grid shape keeps the last outcome readable; another shape drops it.
TEST_F(SimulationGridTest, ReconfiguringKeepsTheOutcomeOnlyForTheSameShape) {
    load({makeTile(1, "A", {1.0f, 1.0f})}, {3, 3});
    grid.generateGrid();
    // A different vector with equal contents, so the shape has to be compared by value for the
    // outcome to be kept.
    const std::vector<int> sameShape{3, 3};
    grid.configure(&sameShape);
    EXPECT_EQ(grid.getSimulationTileBySlotGridPosition(TilePosition(1, 2)).getTile(), &tiles[0]);
    EXPECT_EQ(grid.getHighestRowIndexInGrid(), 1);
    // One more row on reel 1 is enough to drop the outcome. The column is empty and the window
    // position is unset until the next generation fills 4 rows.
    const std::vector<int> otherShape{3, 4};
    grid.configure(&otherShape);
    EXPECT_EQ(grid.getSimulationTilesCount(1), 0);
    expectViolation([&] { grid.getHighestRowIndexInGrid(); }, "m_topRow is not initialised");
    expectViolation([&] { grid.iterateWith([](const SimulationTile&, const TilePosition&) {}); },
                    "m_topRow is not initialised");
    grid.generateGrid();
    EXPECT_EQ(grid.getSimulationTilesCount(1), 4);
}

TEST_F(SimulationGridTest, SlotGridRows) {
    const std::vector<int> rows{3, 4, 2};
    SlotGrid grid3;
    EXPECT_EQ(grid3.getMaxRows(), -1);
    grid3.configure(&rows);
    EXPECT_EQ(grid3.getMaxRows(), 4);
    EXPECT_EQ(grid3.getReelsCount(), 3);
    EXPECT_EQ(grid3.getRowsCountForReel(1), 4);
    EXPECT_EQ(grid3.getSlotTile(TilePosition(1, 3)), nullptr);
    const SlotTile tile = makeTile(1, "A", {1.0f});
    grid3.setSlotTile(&tile, TilePosition(1, 3));
    EXPECT_EQ(grid3.getSlotTile(TilePosition(1, 3)), &tile);
    // The slot grid clears its places even when the shape is the same, whereas the simulation grid
    // keeps its outcome in that case.
    grid3.configure(&rows);
    EXPECT_EQ(grid3.getSlotTile(TilePosition(1, 3)), nullptr);
    // The last reel has 2 rows, so row 2 is the first one outside it, although the reel before it
    // has 4.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { grid3.getRowsCountForReel(-1); }, "Reel Number can't be negative"},
        {[&] { grid3.getRowsCountForReel(3); }, "Reel Number out of range"},
        {[&] { grid3.getSlotTile(TilePosition(3, 0)); }, "Reel Index out of range"},
        {[&] { grid3.setSlotTile(&tile, TilePosition(2, 2)); }, "Row Index out of range"},
    };
    for (const auto& [action, message] : cases) {
        SCOPED_TRACE(message);
        expectViolation(action, message);
    }
}

// Reel 0 holds two one-row tiles; a mega tile three reels wide starts on row 2 there, so reels 1
// and 2 each get two drawn one-row fillers and then a piece on row 2.
TEST_F(SimulationGridTest, MegaTileAdderFillsTheGapAboveEachPiece) {
    load({makeTile(1, "A", {1.0f, 1.0f, 1.0f}), makeStackedTile(2, "Tower", {1.0f, 1.0f, 1.0f}, {3})}, {3, 3, 3});
    const SlotTile giant = makeMegaTile(5, "Giant", {1.0f, 1.0f, 1.0f}, 3, 2);
    SimulationTileColumns columns(3);
    columns[0].push_back(SimulationTile(&tiles[0], 1));
    columns[0].push_back(SimulationTile(&tiles[0], 1));
    SimulationTile mega(&giant, 2);
    auto megaProperty = std::make_shared<MegaTileProperty>(3);
    // The origin carries two marks: the mega property itself and a piece mark that points back to
    // it. Its pieces should receive the second without the first.
    mega.addProperty(megaProperty);
    mega.addProperty(std::make_shared<PieceOfMegaTileProperty>(megaProperty));
    mega.addProperty(std::make_shared<MultiplierTileProperty>(2, true));

    RecordedDraws recorded;
    MegaTileAdder(columns, 0, mega, generator).addMegaSimulationTileToReel();
    // Two reels with a gap of two rows need four fillers, and each costs a number and an integer
    // draw. That makes eight draws, so placing the origin and its pieces uses none.
    EXPECT_EQ(recorded.calls(),
              (std::vector<std::string>{"N 0 1", "I 0 0", "N 0 1", "I 0 0", "N 0 1", "I 0 0", "N 0 1", "I 0 0"}));
    ASSERT_EQ(columns[0].size(), 3u);
    EXPECT_TRUE(columns[0][2].hasProperty(Type::Mega));
    for (size_t reel = 1; reel < 3; ++reel) {
        ASSERT_EQ(columns[reel].size(), 3u);
        EXPECT_EQ(columns[reel][0].getTile(), &tiles[0]);
        EXPECT_EQ(columns[reel][1].getTile(), &tiles[0]);
        const SimulationTile& piece = columns[reel][2];
        EXPECT_EQ(piece.getTile(), &giant);
        EXPECT_EQ(piece.getHeight(), 2);
        EXPECT_FALSE(piece.hasProperty(Type::Mega));
        EXPECT_EQ(piece.getProperty<PieceOfMegaTileProperty>(Type::PieceOfMega)->getMegaOriginMegaTile(), megaProperty);
        // The multiplier on a piece is an object of its own with the same value of 2, while the
        // mega property above is shared between the origin and its pieces.
        EXPECT_NE(piece.getProperty<TileProperty>(Type::Multiplier), mega.getProperty<TileProperty>(Type::Multiplier));
        EXPECT_EQ(piece.getProperty<MultiplierTileProperty>(Type::Multiplier)->getValue(), 2);
    }

    // A column already taller than the start row gets no fillers.
    SimulationTileColumns tall(2);
    // Reel 0 is empty, so the mega tile starts on row 0, and reel 1 is already 3 rows high. There
    // is no gap to fill: nothing is drawn, and the piece follows the existing tile.
    tall[1].push_back(SimulationTile(&tiles[1], 3));
    SimulationTile narrow(&giant, 2);
    auto narrowMega = std::make_shared<MegaTileProperty>(2);
    narrow.addProperty(narrowMega);
    narrow.addProperty(std::make_shared<PieceOfMegaTileProperty>(narrowMega));
    recorded.clear();
    MegaTileAdder(tall, 0, narrow, generator).addMegaSimulationTileToReel();
    EXPECT_TRUE(recorded.draws.empty());
    EXPECT_EQ(tall[1].size(), 2u);

    // A negative reel is refused by the constructor, while reel 3 of three is found when the tile
    // is added. Starting on reel 1 is valid in itself, but a width of three would also need reel
    // 3.
    expectViolation([&] { MegaTileAdder(columns, -1, mega, generator); }, "m_megaTileReelIndex >= 0");
    expectViolation([&] { MegaTileAdder(columns, 3, mega, generator).addMegaSimulationTileToReel(); },
                    "m_megaTileReelIndex < m_reelContainer.size()");
    expectViolation([&] { MegaTileAdder(columns, 1, mega, generator).addMegaSimulationTileToReel(); },
                    "reelIndex < m_reelContainer.size()");
}

TEST_F(SimulationGridTest, EmptySpacerRules) {
    const Winlines lines{{1, 0, 3}};
    EmptySpacer fresh;
    expectViolation([&] { fresh.getNonEmptyRowIndexForReel(0); }, "EmptySpacer should be configured");
    expectViolation([&] { fresh.configure(nullptr, true); }, "winlines should not be Null.");
    fresh.configure(&lines, false);
    expectViolation([&] { fresh.isFirstSimulationTileOfReelEmpty(0); },
                    "Illegal call of isFirstSimulationTileOfReelEmpty");
    // An empty list of win lines can be configured; it is refused when a row is asked for, as
    // there is no first line to read it from.
    const Winlines none;
    fresh.configure(&none, true);
    expectViolation([&] { fresh.getNonEmptyRowIndexForReel(0); },
                    "Invalid winline count for calculating the nonEmptyRowIndex");

    fresh.configure(&lines, true);
    RecordedDraws recorded;
    for (int i = 0; i < 20; ++i) {
        const bool empty = fresh.isFirstSimulationTileOfReelEmpty(i % 3);
        // Without alignment the draw decides: 1 makes the first place empty and 0 puts a tile
        // there.
        EXPECT_EQ(empty, recorded.draws.back().result == 1.0);
    }
    fresh.setAlignToFirstWinline(true);
    // The line asks for tiles on rows 1, 0 and 3. An odd row needs an empty first place for the
    // alternation to reach it with a tile, and row 0 needs the tile at once.
    EXPECT_TRUE(fresh.isFirstSimulationTileOfReelEmpty(0));
    EXPECT_FALSE(fresh.isFirstSimulationTileOfReelEmpty(1));
    EXPECT_TRUE(fresh.isFirstSimulationTileOfReelEmpty(2));
    // 20 calls without alignment and 3 with it make 23 draws. The draw is made even when the win
    // line decides the answer, so alignment does not shift the random sequence.
    EXPECT_EQ(recorded.calls(), std::vector<std::string>(23, "I 0 1"));
}

}  // namespace
