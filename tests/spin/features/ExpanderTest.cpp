/*
 * Checks how an expanding tile that takes part in a win fills the free rows of its reel in the
 * slot grid. A fixture pins a small grid from rows of one-letter names, then a test either runs
 * the whole WinManager or calls the Expander directly with hand-made wins. What blocks a row is
 * read from the simulation grid and the two checkers, while the filled tiles show up in the slot
 * grid. Expansions are recorded in a container that holds at most one entry per reel and has to be
 * cleared before the next batch of wins.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/PinnedGrid.h"
#include "spin/features/Expander.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"
#include "spin/tiles/TransformerTileProperty.h"
#include "spin/wins/WinManager.h"

namespace {

using pinned::positions;

// A pays 5 and B pays 8 for three on a line; E is an expanding wild, V a single-expanding
// wild, F an expanding tile that is not wild and pays 20 for three; N refuses wild
// substitution; C pays nothing.
std::vector<SlotTile> expandingTiles() {
    // The order matters: the flags below are set by index, so tiles[2] must stay E, tiles[3] V,
    // tiles[4] F and tiles[5] N. A tile inserted in the middle would move the flags to the wrong
    // symbols.
    std::vector<SlotTile> tiles{pinned::lineTile("A", 1, {{3, 5, 0}}), pinned::lineTile("B", 2, {{3, 8, 0}}),
                                pinned::wildTile("E", 3),                 pinned::wildTile("V", 4),
                                pinned::lineTile("F", 5, {{3, 20, 0}}),   pinned::plainTile("N", 6),
                                pinned::plainTile("C", 7)};
    tiles[2].extraFlags.expandingExtraFlag = std::make_shared<ExpandingExtraFlag>();
    tiles[3].extraFlags.expandingSingleExtraFlag = std::make_shared<ExpandingSingleExtraFlag>();
    tiles[4].extraFlags.expandingExtraFlag = std::make_shared<ExpandingExtraFlag>();
    tiles[5].extraFlags.notSubstituteWild = true;
    return tiles;
}

// Fills in only the tile, the places and a count that matches them. The tile may be null, which
// stands for a win without a symbol.
WinData winAt(const SlotTile* tile, std::vector<TilePosition> places) {
    WinData win;
    win.slotTile = tile;
    win.tilePositions.assign(places.begin(), places.end());
    win.tileCount = static_cast<int>(places.size());
    return win;
}

// Row 0 comes first, so the result reads like the reel from top to bottom.
std::vector<std::string> namesOfReel(const SlotGrid& grid, int reel) {
    std::vector<std::string> names;
    for (int row = 0; row < grid.getRowsCountForReel(reel); ++row) {
        names.push_back(grid.getSlotTile(TilePosition(reel, row))->name);
    }
    return names;
}

class ExpanderTest : public ContractTest {
public:
    // Can be called several times in one test. It replaces the tile list, so pointers taken from
    // tile() before the call must not be used after it. The tiles are filled before pin() gets
    // them, and the grids exist before the expander is built from their members.
    void use(const std::vector<std::string>& rows) {
        tiles = expandingTiles();
        grids = std::make_unique<pinned::PinnedGrids>(rows);
        grids->pin(tiles);
        expander = std::make_unique<Expander>(grids->transformedChecker, grids->stuckChecker, grids->simulationGrid);
    }
    const SlotTile* tile(const std::string& name) const { return pinned::find(tiles, name); }

    // Members are destroyed in reverse order, so the expander goes before the grids it was built
    // from, and the grids go before the tiles.
    std::vector<SlotTile> tiles;
    std::unique_ptr<pinned::PinnedGrids> grids;
    std::unique_ptr<Expander> expander;
};

// The win manager expands after ordering the wins and evaluates the filled grid again.
TEST_F(ExpanderTest, AWildExpandsForAnotherSymbolsWinAndTheGridIsEvaluatedAgain) {
    use({"B C B C C", "A E A C C", "C C C C C"});
    const Winlines lines{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}};
    WinManager manager(grids->simulationGrid, grids->stuckChecker, grids->jackpotProvider, grids->transformedChecker);
    manager.setWinlines(&lines);
    manager.setTiles(&tiles);
    manager.calculate(grids->slot, 1.0f, 100);

    EXPECT_EQ(namesOfReel(grids->slot, 1), (std::vector<std::string>{"E", "E", "E"}));
    ASSERT_EQ(manager.getExpandedTileContainer().size(), 1u);
    const ExpandedTile& expanded = manager.getExpandedTileContainer()[0];
    EXPECT_EQ(expanded.getTile(), tile("E"));
    EXPECT_EQ(expanded.getPosition(), TilePosition(1, 1));
    EXPECT_FALSE(expanded.isSingle());
    // The list holds the rows that were filled, so the tile's own row 1 is not in it.
    EXPECT_EQ(expanded.getRows(), (std::vector<int>{0, 2}));
    // Only the slot grid changes.
    EXPECT_EQ(grids->simulationGrid.getSimulationTileBySlotGridPosition(TilePosition(1, 0)).getTile(), tile("C"));

    // The top line wins now too; the second detection keeps the detector's order.
    ASSERT_EQ(manager.getWinData().size(), 2u);
    EXPECT_EQ(manager.getWinData()[0].slotTile, tile("B"));
    EXPECT_EQ(manager.getWinData()[0].winlineId, 1);
    EXPECT_EQ(manager.getWinData()[1].slotTile, tile("A"));
    // B's pay of 8 gives 80 and A's pay of 5 gives 50, so the middle line counts once although
    // both evaluations find it.
    EXPECT_EQ(manager.getCurrentSpinWinCredits(), 80 + 50);

    // The next evaluation starts with an empty container.
    grids->pin(tiles, {"C C C C C", "C C C C C", "C C C C C"});
    manager.calculate(grids->slot, 1.0f, 100);
    EXPECT_TRUE(manager.getExpandedTileContainer().empty());
}

TEST_F(ExpanderTest, ANonWildExpandsOnlyForItsOwnWins) {
    use({"C C C", "F A A", "C C C"});
    // F lies on a place of A's win, but it is not wild and the winning tile is another symbol, so
    // it stays alone. Only a win of F itself makes it fill rows 0 and 2.
    expander->expandTileIfNecessary(grids->slot, tile("A"), TilePosition(0, 1));
    EXPECT_TRUE(expander->getExpandedTileContainer().empty());
    EXPECT_EQ(namesOfReel(grids->slot, 0), (std::vector<std::string>{"C", "F", "C"}));

    expander->expandTileIfNecessary(grids->slot, tile("F"), TilePosition(0, 1));
    ASSERT_EQ(expander->getExpandedTileContainer().size(), 1u);
    EXPECT_EQ(namesOfReel(grids->slot, 0), (std::vector<std::string>{"F", "F", "F"}));

    // A tile without an expanding flag never expands, wild or not.
    expander->expandTileIfNecessary(grids->slot, tile("A"), TilePosition(1, 1));
    EXPECT_TRUE(expander->isExpandedTileInReel(0));
    EXPECT_FALSE(expander->isExpandedTileInReel(1));
}

TEST_F(ExpanderTest, AReelExpandsOnceAtTheFirstPositionMet) {
    // Reel 0 has two tiles that could expand, V in row 0 and E in row 2. The first win meets E,
    // which takes the whole reel. The second win meets E again and the third points at V, and
    // neither adds an entry.
    use({"V C C", "C A A", "E C C"});
    // Two wins through the same tile, then a win through another expanding tile of that reel.
    expander->expandGridIfNecessary(grids->slot, {winAt(tile("A"), positions({{0, 2}, {1, 1}})),
                                                  winAt(tile("A"), positions({{0, 2}})),
                                                  winAt(tile("A"), positions({{0, 0}, {1, 1}}))});
    ASSERT_EQ(expander->getExpandedTileContainer().size(), 1u);
    EXPECT_EQ(expander->getExpandedTileContainer()[0].getPosition(), TilePosition(0, 2));
    EXPECT_EQ(namesOfReel(grids->slot, 0), (std::vector<std::string>{"E", "E", "E"}));

    // Starting a batch while entries remain breaks a precondition, even with no wins to process.
    // Once cleared, the reel no longer counts as expanded.
    expectViolation([&] { expander->expandGridIfNecessary(grids->slot, {}); }, "m_expandedTileContainer.empty()");
    expander->clearExpandedTiles();
    EXPECT_FALSE(expander->isExpandedTileInReel(0));
}

TEST_F(ExpanderTest, BlockedRowsAreNeverOverwritten) {
    struct Case {
        const char* what;
        std::function<void(ExpanderTest&, const TilePosition&)> block;
    };
    const Case cases[] = {
        {"a mega piece",
         [](ExpanderTest& t, const TilePosition& p) {
             t.grids->addProperty(p, std::make_shared<PieceOfMegaTileProperty>(std::make_shared<MegaTileProperty>(2)));
         }},
        {"a transformer tile",
         [](ExpanderTest& t, const TilePosition& p) {
             t.grids->addProperty(p, std::make_shared<TransformerTileProperty>(7, 50, 1, false, false));
         }},
        {"a transformed tile", [](ExpanderTest& t, const TilePosition& p) { t.grids->transformedChecker.transformed.insert(p); }},
        {"a sticky tile", [](ExpanderTest& t, const TilePosition& p) { t.grids->stuckChecker.stuck.insert(p); }},
        {"a tile refusing substitution",
         [](ExpanderTest& t, const TilePosition& p) {
             // The replacement goes into the simulation grid only, and the slot grid still shows C
             // in row 0, as the names checked below confirm. The row is spared because of the
             // simulated tile.
             t.grids->simulationGrid.replaceSimulationTile(p, SimulationTile(t.tile("N"), 1));
         }},
    };
    // One blocked row: the rest of the reel fills, shown as single expansions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds a fresh grid for each case, so that a block left by the previous one can't hide a
        // missing check.
        use({"C", "E", "C"});
        c.block(*this, TilePosition(0, 0));
        expander->expandGridIfNecessary(grids->slot, {winAt(tile("A"), positions({{0, 1}}))});
        ASSERT_EQ(expander->getExpandedTileContainer().size(), 1u);
        EXPECT_EQ(expander->getExpandedTileContainer()[0].getRows(), (std::vector<int>{2}));
        // E carries the ordinary expanding flag, yet the entry is single because only one of its
        // two other rows could be filled.
        EXPECT_TRUE(expander->getExpandedTileContainer()[0].isSingle());
        EXPECT_EQ(namesOfReel(grids->slot, 0), (std::vector<std::string>{"C", "E", "E"}));
    }
    // Every other row blocked: nothing expands and nothing changes.
    use({"E", "C", "C", "C", "C", "C"});
    // Case i blocks row i + 1, so the five cases cover rows 1 to 5 and leave only E's own row 0. A
    // new case needs one more row in the grid above and in the count passed to getAffectedRows.
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].block(*this, TilePosition(0, static_cast<int>(i) + 1));
    }
    EXPECT_TRUE(expander->getAffectedRows(TilePosition(0, 0), 6).empty());
    expander->expandGridIfNecessary(grids->slot, {winAt(tile("A"), positions({{0, 0}}))});
    // With no row to fill, no entry is recorded at all, rather than one with an empty row list.
    EXPECT_TRUE(expander->getExpandedTileContainer().empty());
    EXPECT_EQ(namesOfReel(grids->slot, 0), (std::vector<std::string>{"E", "C", "C", "C", "C", "C"}));
}

TEST_F(ExpanderTest, ASingleExpandingTileIsAlwaysSingle) {
    use({"C", "V", "C"});
    expander->expandGridIfNecessary(grids->slot, {winAt(tile("A"), positions({{0, 1}}))});
    ASSERT_EQ(expander->getExpandedTileContainer().size(), 1u);
    EXPECT_EQ(expander->getExpandedTileContainer()[0].getRows(), (std::vector<int>{0, 2}));
    // Both other rows are filled, just as for E in the first test, where isSingle() is false. The
    // difference comes from V's own flag.
    EXPECT_TRUE(expander->getExpandedTileContainer()[0].isSingle());
    EXPECT_FALSE(expander->shouldTileExpand(TilePosition(0, 1), TilePosition(0, 1)));  // never its own row
}

// A win that carries no tile (a precise win) still lets a wild on its place expand.
TEST_F(ExpanderTest, AWinWithoutATileOnlyExpandsWilds) {
    use({"C F", "E C", "C C"});
    // F at (1, 0) comes first but is not wild and can't match a null tile, so it is passed over
    // and E at (0, 1) expands.
    expander->expandGridIfNecessary(grids->slot, {winAt(nullptr, positions({{1, 0}, {0, 1}}))});
    ASSERT_EQ(expander->getExpandedTileContainer().size(), 1u);
    EXPECT_EQ(expander->getExpandedTileContainer()[0].getTile(), tile("E"));
}

}  // namespace
