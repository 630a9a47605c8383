#include <memory>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/PinnedGrid.h"
#include "spin/algorithms/RightToLeftAlgorithm.h"
#include "spin/wins/UniqueTileExtractor.h"
#include "spin/wins/WinManager.h"

namespace {

// The same tiles in a given order: A (left to right) and K (right to left) tie on the middle
// line; three scatters and a precise tile tie with each other.
std::vector<SlotTile> tilesInOrder(const std::vector<std::string>& order) {
    const std::vector<SlotTile> all{
        pinned::lineTile("A", 1, {{3, 5, 0}}),
        [] {
            SlotTile k = pinned::plainTile("K", 2);
            k.winrule = std::make_shared<WinRuleByCountPerWinline>(PayTableByCount{{3, 5, 0}}, new RightToLeftAlgorithm(), false);
            return k;
        }(),
        pinned::scatterTile("S1", 3, {{3, 4, 0}}),
        pinned::scatterTile("S2", 4, {{3, 4, 0}}),
        pinned::scatterTile("S3", 5, {{3, 4, 0}}),
        pinned::preciseTile("P", 6, {{5, 2, 4, 0}}),
        pinned::plainTile("B", 7),
    };
    std::vector<SlotTile> tiles;
    for (const std::string& name : order) {
        tiles.push_back(*pinned::find(all, name));
    }
    return tiles;
}

std::string nameOf(const WinData& win) { return win.slotTile != nullptr ? win.slotTile->name : "precise"; }

std::vector<std::string> winOrder(const std::vector<std::string>& tileOrder) {
    const std::vector<SlotTile> tiles = tilesInOrder(tileOrder);
    pinned::PinnedGrids grids({"S1 S2 S3 S1 S2 S3", "A A A K K K", "S1 S2 S3 B B P"});
    grids.pin(tiles);
    const Winlines lines{{1, 1, 1, 1, 1, 1}};
    WinManager manager(grids.simulationGrid, grids.stuckChecker, grids.jackpotProvider, grids.transformedChecker);
    manager.setWinlines(&lines);
    manager.setTiles(&tiles);
    manager.calculate(grids.slot, 1.0f, 100);
    std::vector<std::string> names;
    for (const WinData& win : manager.getWinData()) {
        names.push_back(nameOf(win));
    }
    return names;
}

TEST(WinOrder, FollowsTheTileSetOrderOnEveryRun) {
    const std::vector<std::string> first{"A", "K", "S1", "S2", "S3", "P", "B"};
    const std::vector<std::string> second{"P", "S3", "K", "B", "S2", "A", "S1"};
    for (int run = 0; run < 3; ++run) {
        // The line tie goes to the lower tile index; equal rewards keep the tile order.
        EXPECT_EQ(winOrder(first), (std::vector<std::string>{"A", "S1", "S2", "S3", "precise"}));
        EXPECT_EQ(winOrder(second), (std::vector<std::string>{"K", "precise", "S3", "S2", "S1"}));
    }
}

TEST(UniqueTiles, SetOrderThenOthersAndNoRubies) {
    std::vector<SlotTile> tiles{pinned::plainTile("A", 1), pinned::plainTile("B", 2), pinned::plainTile("R", 3),
                                pinned::plainTile("C", 4)};
    tiles[2].extraFlags.rubyExtraFlag = std::make_shared<RubyExtraFlag>();
    const std::vector<SlotTile> strangers{pinned::plainTile("Y", 8), pinned::plainTile("X", 9)};
    std::vector<SlotTile> everything = tiles;
    everything.insert(everything.end(), strangers.begin(), strangers.end());

    // The grid names tiles of both lists; pin each to its own record.
    std::vector<int> counts{2, 2, 2};
    SlotGrid grid;
    grid.configure(&counts);
    const auto put = [&](int reel, int row, const SlotTile* tile) { grid.setSlotTile(tile, TilePosition(reel, row)); };
    put(0, 0, &strangers[1]);
    put(0, 1, &tiles[3]);
    put(1, 0, &tiles[2]);
    put(1, 1, &strangers[0]);
    put(2, 0, &tiles[0]);
    put(2, 1, &tiles[3]);

    UniqueTileExtractor extractor;
    const auto names = [](const std::vector<const SlotTile*>& list) {
        std::vector<std::string> result;
        for (const SlotTile* tile : list) {
            result.push_back(tile->name);
        }
        return result;
    };
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(names(extractor.extractUniqueTiles(grid, &tiles)), (std::vector<std::string>{"A", "C", "X", "Y"}));
    }
    // Without a tile set: the order of first appearance on the grid.
    EXPECT_EQ(names(extractor.extractUniqueTiles(grid)), (std::vector<std::string>{"X", "C", "Y", "A"}));
    // A smaller set after a larger one reuses the stamps without mixing them up.
    const std::vector<SlotTile> small{pinned::plainTile("Z", 10)};
    EXPECT_EQ(names(extractor.extractUniqueTiles(grid, &small)).size(), 4u);

    // Tiles from elsewhere whose ids share a lookup slot (8, 72 and 136 fold together), met
    // again and again, and a ruby among them: each listed once, in the order first met.
    std::vector<SlotTile> sharing{pinned::plainTile("P", 72), pinned::plainTile("Q", 136), pinned::plainTile("R2", 8)};
    sharing[2].extraFlags.rubyExtraFlag = std::make_shared<RubyExtraFlag>();
    const SlotTile* sequence[] = {&sharing[2], &strangers[0], &sharing[0], &sharing[1], &sharing[0], &strangers[0]};
    for (int place = 0; place < 6; ++place) {
        put(place / 2, place % 2, sequence[place]);
    }
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(names(extractor.extractUniqueTiles(grid)), (std::vector<std::string>{"Y", "P", "Q"}));
        EXPECT_EQ(names(extractor.extractUniqueTiles(grid, &tiles)), (std::vector<std::string>{"Y", "P", "Q"}));
    }
}

}  // namespace
