/*
 * Checks how sticky tiles are found on the slot grid, kept over later spins and written back into
 * new outcomes. A spin writes an outcome, lays the existing stickies over it, checks for wins and
 * then looks for new stickies, and later steps depend on what earlier ones left in the grid.
 * Resetting the processor drops the stickies it holds and places the start tiles that the current
 * tiles ask for. Most tests pin their grids, so the expected positions can be read from the rows;
 * the test of stacked tiles generates its grids and works out the expectation itself.
 */
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/SpinnerStateFixture.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "spin/tiles/ExpandedTileProperty.h"

namespace {

using Rows = std::vector<std::string>;

SlotTile withSticky(SlotTile tile, StickyExtraFlag flag) {
    tile.extraFlags.stickyExtraFlag = std::make_shared<StickyExtraFlag>(std::move(flag));
    return tile;
}

StickyExtraFlag stickyFlag(bool winDependent, int duration = INT_MAX) {
    StickyExtraFlag flag;
    flag.isWinDependent = winDependent;
    flag.duration = duration;
    return flag;
}

// Listed positions and random places can be combined: randomCount is the number of tiles placed in
// addition to the listed ones.
StickyExtraFlag withStart(StickyExtraFlag flag, std::vector<TilePosition> positions, int randomCount = 0) {
    flag.startData.isConfigured = true;
    flag.startData.tilePositions = std::move(positions);
    flag.startData.randomCount = randomCount;
    return flag;
}

// Lists positions sticky by sticky, in the order the processor holds them, so comparisons with it
// also check the order in which stickies were added. A tile of height 2 contributes two positions.
std::vector<TilePosition> stuckPositionsOf(const StickyTileProcessor& processor) {
    std::vector<TilePosition> positions;
    for (const auto& sticky : processor.getStickyDataArray()) {
        for (const TilePosition& position : sticky->getCoveredTilePositions()) {
            positions.push_back(position);
        }
    }
    return positions;
}

// Three reels of three rows, one win line through the middle. S is the sticky symbol and pays
// three in a row on the line, like A; B pays nothing.
class StickyTileProcessorTest : public spin_support::SpinnerStateTest {
protected:
    // The reset has to follow open, because it reads the row counts and tiles of the mode that
    // open has just set up.
    void openWith(StickyExtraFlag flag, std::vector<int> rows = {3, 3, 3}) {
        open({{withSticky(pinned::lineTile("S", 1, {PayTableRowByCount(3, 10, 0)}), std::move(flag)),
               pinned::lineTile("A", 2, {PayTableRowByCount(3, 10, 0)}), pinned::plainTile("B", 3)},
              std::move(rows),
              {{1, 1, 1}}});
        resetStickies();
    }

    void resetStickies() {
        stickyTileProcessor.reset(&gameModeManager.getCurrentRowCountPerReel(), &gameModeManager.getCurrentTiles());
    }

    // One spin of the sticky bookkeeping: the written outcome, stickies over it, wins, new stickies.
    void spin(const Rows& rows) {
        // The order matters: pinning after the stickies were applied would overwrite them, wins
        // have to be checked with the stickies in place, and win dependent tiles can be detected
        // only once the wins are known.
        pin(rows);
        stickyTileProcessor.applyExistingStickies();
        container().getWinManager().checkForWin(container().getSlotGrid(), 100);
        stickyTileProcessor.detectNewStickyTiles();
    }
};

TEST_F(StickyTileProcessorTest, WinDependentStickiesStickOnlyInsideAWin) {
    openWith(stickyFlag(true));
    spin({"S B S", "B B B", "B B B"});
    EXPECT_TRUE(stickyTileProcessor.getStickyDataArray().empty());

    spin({"S B B", "S S S", "B B B"});
    // Positions are reel first, then row, so these are the three tiles of the middle row. The S at
    // reel 0, row 0 landed in the same spin but is outside the win and stays free.
    EXPECT_EQ(stuckPositionsOf(stickyTileProcessor), pinned::positions({{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(stickyTileProcessor.isTileAtPositionStuck(TilePosition(1, 1)));
    EXPECT_FALSE(stickyTileProcessor.isTileAtPositionStuck(TilePosition(0, 0)));

    // A spin without the symbol leaves the stuck ones where they are, over the new outcome.
    spin({"A A A", "B B B", "A A A"});
    EXPECT_EQ(slotRows(), (Rows{"A A A", "S S S", "A A A"}));
    EXPECT_EQ(stickyTileProcessor.getStickyDataArray().size(), 3u);
}

TEST_F(StickyTileProcessorTest, WinIndependentStickiesStickWhereverTheyLand) {
    openWith(stickyFlag(false));
    spin({"S B B", "B B B", "B B S"});
    EXPECT_EQ(stuckPositionsOf(stickyTileProcessor), pinned::positions({{0, 0}, {2, 2}}));
    spin({"B B B", "B B B", "B B B"});
    // The two S tiles are written back into the grid before detection runs, yet the count stays at
    // 2, because a place that is already stuck is not added again.
    EXPECT_EQ(stickyTileProcessor.getStickyDataArray().size(), 2u);
}

TEST_F(StickyTileProcessorTest, ANewStickyOverAStuckPlaceIsNotAdded) {
    openWith(stickyFlag(false));
    spin({"S B B", "B B B", "B B B"});
    // The symbol lands again under the stuck one, and once beside it.
    spin({"S S B", "B B B", "B B B"});
    EXPECT_EQ(stuckPositionsOf(stickyTileProcessor), pinned::positions({{0, 0}, {1, 0}}));
}

// The tile lands in the first spin, is shown in the second and is gone in the third. Its step of
// one reel has no effect, since the first update leaves it in place. The S written into the second
// grid must not count as a new landing, or it would be stuck again in the third.
TEST_F(StickyTileProcessorTest, ADurationOfOneShowsTheTileInExactlyOneFollowingSpin) {
    StickyExtraFlag flag = stickyFlag(false, 1);
    flag.directionData.isConfigured = true;
    flag.directionData.reel = 1;
    flag.directionData.row = 0;
    openWith(flag);
    spin({"B S B", "B B B", "B B B"});
    spin({"A A A", "A B A", "A A A"});
    EXPECT_EQ(slotRows(), (Rows{"A S A", "A B A", "A A A"}));
    spin({"A A A", "A B A", "A A A"});
    EXPECT_EQ(slotRows(), (Rows{"A A A", "A B A", "A A A"}));
    EXPECT_TRUE(stickyTileProcessor.getStickyDataArray().empty());
}

TEST_F(StickyTileProcessorTest, AWalkingStickyIsWrittenWhereItStandsInEachSpin) {
    StickyExtraFlag flag = stickyFlag(false);
    flag.directionData.isConfigured = true;
    flag.directionData.reel = 1;
    flag.directionData.row = 1;
    openWith(flag);
    spin({"B B S", "B B B", "B B B"});
    std::vector<Rows> seen;
    for (int round = 0; round < 4; ++round) {
        spin({"A A A", "A B A", "A A A"});
        seen.push_back(slotRows());
    }
    // The tile starts at reel 2, row 0 and is first shown there. Reel 3 would be outside, so it
    // bounces to reel 1 while the row goes on to 1. Next come reel 0, row 2, and then a bounce on
    // both axes at once, back to reel 1, row 1.
    EXPECT_EQ(seen, (std::vector<Rows>{{"A A S", "A B A", "A A A"},
                                       {"A A A", "A S A", "A A A"},
                                       {"A A A", "A B A", "S A A"},
                                       {"A A A", "A S A", "A A A"}}));
}

TEST_F(StickyTileProcessorTest, TheDefaultDurationLastsUntilTheGameModeStartsAgain) {
    openWith(stickyFlag(false));
    spin({"B B B", "B B B", "S B B"});
    for (int round = 0; round < 20; ++round) {
        spin({"B B B", "B B B", "B B B"});
    }
    EXPECT_EQ(slotRows(), (Rows{"B B B", "B B B", "S B B"}));
    resetStickies();
    EXPECT_TRUE(stickyTileProcessor.getStickyDataArray().empty());
}

TEST_F(StickyTileProcessorTest, ExpandedPlacesNeverStickAndMixedWinDependencyIsRefused) {
    openWith(stickyFlag(false));
    pin({"S B B", "S B B", "B B B"});
    // Both S tiles look the same in the grid; the property alone marks the lower one as a product
    // of expansion, and that keeps it from sticking.
    mark(TilePosition(0, 1), std::make_shared<ExpandedTileProperty>(tile("S")));
    stickyTileProcessor.detectNewStickyTiles();
    EXPECT_EQ(stuckPositionsOf(stickyTileProcessor), pinned::positions({{0, 0}}));

    open({{withSticky(pinned::plainTile("S", 1), stickyFlag(true)),
           withSticky(pinned::plainTile("T", 2), stickyFlag(false)), pinned::plainTile("B", 3)},
          {3, 3, 3},
          {{1, 1, 1}}});
    resetStickies();
    // S is win dependent and T is not. Detection takes one answer for all the sticky tiles it
    // finds, so having both in one grid is refused.
    pin({"S B B", "B T B", "B B B"});
    expectViolation([&] { stickyTileProcessor.detectNewStickyTiles(); },
                    "InvolvedInWin must have same value for all tiles");
    // An empty list has no tile to take the answer from, so it is refused and not answered with
    // false.
    expectViolation([&] { stickyTileProcessor.isStickyWinDependent({}); }, "Sticky Tile Positions are empty");
}

TEST_F(StickyTileProcessorTest, StartTilesArePlacedWhereTheyFit) {
    SlotTile stacked =
        withSticky(pinned::plainTile("S", 1), withStart(stickyFlag(false), {TilePosition(0, 1), TilePosition(2, 0)}));
    stacked.extraFlags.stackedExtraFlag = std::make_shared<StackedExtraFlag>(StackedExtraFlag{{3}});
    stacked.probabilities = {0, 0, 0};
    open({{stacked, pinned::plainTile("B", 2)}, {3, 3, 3}, {{1, 1, 1}}});
    resetStickies();
    // Three rows do not fit below row 1; they do from row 0.
    ASSERT_EQ(stickyTileProcessor.getStickyDataArray().size(), 1u);
    // The listed start at reel 0, row 1 is dropped without an error, and the remaining one becomes
    // the first entry.
    EXPECT_EQ(stickyTileProcessor.getStickyDataArray()[0]->getPosition(), TilePosition(2, 0));
    EXPECT_EQ(stickyTileProcessor.getStickyDataArray()[0]->getHeight(), 3);

    pin({"B B B", "B B B", "B B B"});
    stickyTileProcessor.applyExistingStickies();
    // A single sticky of height 3 fills all the rows of its reel when it is applied.
    EXPECT_EQ(slotRows(), (Rows{"B B S", "B B S", "B B S"}));
}

TEST_F(StickyTileProcessorTest, RandomStartTilesTakeDistinctFreePlaces) {
    openWith(withStart(stickyFlag(false), {TilePosition(1, 1)}, 4));
    const auto& stickies = stickyTileProcessor.getStickyDataArray();
    ASSERT_EQ(stickies.size(), 5u);
    std::set<TilePosition> places;
    for (const auto& sticky : stickies) {
        places.insert(sticky->getPosition());
    }
    // One listed and four random tiles give five different places, so no random tile shares a
    // place with another or with the listed one.
    EXPECT_EQ(places.size(), 5u);
    EXPECT_EQ(stickies[0]->getPosition(), TilePosition(1, 1));

    // Eight places are left besides the listed one.
    expectViolation([&] { openWith(withStart(stickyFlag(false), {TilePosition(1, 1)}, 9)); },
                    "Sticky Tiles Start parameter's RandomCount is too high for the size of the grid, given the "
                    "size of the Positions array");
    // Eight is the largest count that fits: with the listed tile, all nine places of the grid are
    // taken.
    openWith(withStart(stickyFlag(false), {TilePosition(1, 1)}, 8));
    EXPECT_EQ(stickyTileProcessor.getStickyDataArray().size(), 9u);
}

TEST_F(StickyTileProcessorTest, RandomStartPlacesDrawFromTheShrinkingList) {
    open({{withSticky(pinned::plainTile("S", 1), withStart(stickyFlag(false), {}, 2)), pinned::plainTile("B", 2)},
          {2, 2},
          {{1, 1}}});
    // Created after open and before the reset, so the record holds just the draws that place the
    // start tiles.
    RecordedDraws draws;
    resetStickies();
    // Per tile: the place among those left, then its height.
    EXPECT_EQ(draws.calls(), (std::vector<std::string>{"I 0 3", "I 0 0", "I 0 2", "I 0 0"}));
    // The free places are listed row by row, with the reel changing fastest. The drawn index
    // depends on this order, so another order would put the same draws on other places.
    std::vector<TilePosition> all{TilePosition(0, 0), TilePosition(1, 0), TilePosition(0, 1), TilePosition(1, 1)};
    const TilePosition first = all[static_cast<size_t>(draws.draws[0].result)];
    // A taken place is replaced by the last one and the list is shortened. If the first draw is 1,
    // reel 1, row 0 is taken and reel 1, row 1 moves to index 1, leaving three places for the
    // second draw, whose bounds are 0 to 2.
    all[static_cast<size_t>(draws.draws[0].result)] = all.back();
    all.pop_back();
    // Draws 1 and 3 are the heights, so the second place comes from draw 2.
    const TilePosition second = all[static_cast<size_t>(draws.draws[2].result)];
    EXPECT_EQ(stickyTileProcessor.getStickyDataArray()[0]->getPosition(), first);
    EXPECT_EQ(stickyTileProcessor.getStickyDataArray()[1]->getPosition(), second);
}

TEST_F(StickyTileProcessorTest, StackedTilesStickOnlyWhenTheWholeTileIsVisible) {
    SlotTile stacked = withSticky(pinned::plainTile("S", 1), stickyFlag(false));
    stacked.extraFlags.stackedExtraFlag = std::make_shared<StackedExtraFlag>(StackedExtraFlag{{2}});
    open({{stacked, pinned::plainTile("B", 2)}, {3, 3, 3}, {{1, 1, 1}}});
    int whole = 0;
    int cut = 0;
    for (int round = 0; round < 60; ++round) {
        // Each round starts without stickies; ones left from the round before would block the
        // places they cover and upset the comparison.
        resetStickies();
        SimulationGrid& grid = container().getSimulationGrid();
        grid.generateGrid();
        // The slot grid is the visible part of the simulation grid, so a tile of height 2 may be
        // cut off at the top or bottom edge.
        grid.extractSlotGrid(container().getSlotGrid());
        stickyTileProcessor.detectNewStickyTiles();

        // Each stacked tile by its visible rows.
        std::map<std::pair<int, int>, std::vector<int>> visibleRows;
        for (int reel = 0; reel < 3; ++reel) {
            for (int row = 0; row < 3; ++row) {
                const TilePosition place(reel, row);
                if (grid.getSimulationTileBySlotGridPosition(place).getTile()->name == "S") {
                    const TilePosition& source = grid.getSimulationGridPositionFromSlotGridPosition(place);
                    // Grouping by the position in the simulation grid keeps two S tiles on the
                    // same reel apart, which the visible names alone could not do.
                    visibleRows[{source.reel, source.row}].push_back(row);
                }
            }
        }
        std::vector<TilePosition> expected;
        for (const auto& [source, rows] : visibleRows) {
            // Two visible rows mean the whole tile is in view. Rows were collected from top to
            // bottom, so the first is where the sticky should stand; a group with one row is a cut
            // tile and must not stick.
            if (rows.size() == 2) {
                expected.emplace_back(source.first, rows.front());
                ++whole;
            } else {
                ++cut;
            }
        }
        std::vector<TilePosition> actual;
        for (const auto& sticky : stickyTileProcessor.getStickyDataArray()) {
            EXPECT_EQ(sticky->getHeight(), 2);
            actual.push_back(sticky->getPosition());
        }
        // Both lists are sorted by reel and then row, so the order in which detection reports the
        // tiles does not matter here.
        std::sort(expected.begin(), expected.end(), [](const TilePosition& a, const TilePosition& b) {
            return a.reel != b.reel ? a.reel < b.reel : a.row < b.row;
        });
        std::sort(actual.begin(), actual.end(), [](const TilePosition& a, const TilePosition& b) {
            return a.reel != b.reel ? a.reel < b.reel : a.row < b.row;
        });
        EXPECT_EQ(actual, expected) << "round " << round;
    }
    // Both kinds have to occur over the 60 rounds, or the comparison would have left one of the
    // rules untested.
    EXPECT_GT(whole, 0);
    EXPECT_GT(cut, 0);
}

TEST_F(StickyTileProcessorTest, GridRules) {
    openWith(stickyFlag(false));
    expectViolation([&] { stickyTileProcessor.reset(nullptr, &gameModeManager.getCurrentTiles()); },
                    "m_rowCountPerReel can not be Null.");
    const std::vector<int> none;
    expectViolation([&] { stickyTileProcessor.reset(&none, &gameModeManager.getCurrentTiles()); },
                    "There should be at least one reel.");

    // A walking symbol needs reels of one height; a resting one does not.
    const std::vector<int> uneven{3, 4, 3};
    stickyTileProcessor.reset(&uneven, &gameModeManager.getCurrentTiles());
    StickyExtraFlag walking = stickyFlag(false);
    walking.directionData.isConfigured = true;
    walking.directionData.isRandom = true;
    // The walking symbol has to be the current one before the uneven reels are passed in, as the
    // refusal depends on the tiles as well as on the row counts.
    openWith(walking);
    expectViolation([&] { stickyTileProcessor.reset(&uneven, &gameModeManager.getCurrentTiles()); },
                    "Rows per reel should be equal, i.e. grid should be rectangular.");
}

TEST_F(StickyTileProcessorTest, CoverageQueries) {
    openWith(withStart(stickyFlag(false), {TilePosition(1, 1)}));
    pin({"B B B", "B B B", "B B B"});
    // The query asks whether at least one of the rows is stuck, counting down from the given
    // place. Two rows from row 0 reach the sticky at row 1, one row does not, and a height of 0
    // asks about no rows and gives false.
    EXPECT_TRUE(stickyTileProcessor.areTilePositionsStuck(TilePosition(1, 0), 2));
    EXPECT_FALSE(stickyTileProcessor.areTilePositionsStuck(TilePosition(1, 0), 1));
    EXPECT_FALSE(stickyTileProcessor.areTilePositionsStuck(TilePosition(1, 1), 0));
    // Rows below the reel are not asked.
    EXPECT_TRUE(stickyTileProcessor.areTilePositionsStuck(TilePosition(1, 1), 5));
    // Row 2 is the last row of the reel, so of the five rows asked for just that one is looked at,
    // and it is free.
    EXPECT_FALSE(stickyTileProcessor.areTilePositionsStuck(TilePosition(1, 2), 5));
}

}  // namespace
