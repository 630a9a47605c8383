#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "level/data/SlotTile.h"
#include "spin/grid/SlotGrid.h"

namespace {

// Place p (reel by reel, top to bottom) shows tile p % 2, so a mask of places and a predicate
// on the tiles pick the same places.
std::vector<TilePosition> positionsOf(const SlotGrid& grid, uint64_t places, const SlotTile* tiles) {
    std::vector<TilePosition> positions;
    grid.appendPositionsOfPlaces(places, positions);
    std::vector<TilePosition> walked;
    SlotGrid marked = grid;
    int place = 0;
    for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
        for (int row = 0; row < grid.getRowsCountForReel(reel); ++row, ++place) {
            marked.setSlotTile(&tiles[(places >> place) & 1], reel, row);
        }
    }
    marked.appendPositionsWhere([&](const SlotTile& tile) { return &tile == &tiles[1]; }, walked);
    EXPECT_EQ(positions, walked);
    return positions;
}

// The places of a mask are told apart by reel and row on reels of one height and of several,
// in the order a walk over the grid finds them, after every change of the grid's shape.
TEST(SlotGridTest, PlacesOfAMaskAreTheWalksPositionsForEveryShape) {
    SlotTile tiles[2];
    struct Case {
        std::vector<int> rows;
        uint64_t places;
        std::vector<TilePosition> expected;
    };
    const Case cases[] = {
        {{3, 3, 3, 3, 3}, 0, {}},
        {{3, 3, 3, 3, 3}, 0b100'000'000'010'001, {{0, 0}, {1, 1}, {4, 2}}},
        {{3, 3, 3, 3, 3}, (uint64_t{1} << 15) - 1, {}},  // every place, checked against the walk
        {{3, 4, 5, 4, 3}, (uint64_t{1} << 3) | (uint64_t{1} << 7) | (uint64_t{1} << 18), {{1, 0}, {2, 0}, {4, 2}}},
        {{1, 0, 2}, 0b110, {{2, 0}, {2, 1}}},
        {{8, 8, 8, 8, 8, 8, 8, 8}, uint64_t{1} << 63, {{7, 7}}},
        {{4, 4}, 0b1000'0001, {{0, 0}, {1, 3}}},
    };
    SlotGrid grid;
    for (const Case& c : cases) {
        grid.configure(&c.rows);
        const std::vector<TilePosition> positions = positionsOf(grid, c.places, tiles);
        if (!c.expected.empty()) {
            EXPECT_EQ(positions, c.expected) << c.places;
        }
        EXPECT_EQ(positions.size(), static_cast<size_t>(__builtin_popcountll(c.places)));
    }
    // Every place of grids of one row count, from 1 to 64 rows, with as many reels as 64 places
    // allow.
    for (int rowCount = 1; rowCount <= 64; ++rowCount) {
        const std::vector<int> rows(static_cast<size_t>(64 / rowCount), rowCount);
        grid.configure(&rows);
        const int placeCount = rowCount * static_cast<int>(rows.size());
        const uint64_t every = placeCount == 64 ? ~uint64_t{0} : (uint64_t{1} << placeCount) - 1;
        EXPECT_EQ(positionsOf(grid, every, tiles).size(), static_cast<size_t>(placeCount)) << rowCount;
    }
}

}  // namespace
