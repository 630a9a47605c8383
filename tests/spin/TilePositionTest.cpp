/*
 * Checks that a tile position refuses negative indices and orders by row before reel.
 */
#include <set>

#include "spin/TilePosition.h"
#include "SpinTestSupport.h"

namespace {

using TilePositionTest = ContractTest;

TEST_F(TilePositionTest, NegativeIndicesAreRefused) {
    expectViolation([] { TilePosition(-1, 0); }, "Reel should be non negative");
    expectViolation([] { TilePosition(0, -1); }, "Row should be non negative");
    const TilePosition position(4, 2);
    EXPECT_EQ(position.reel, 4);
    EXPECT_EQ(position.row, 2);
}

TEST_F(TilePositionTest, PositionsOrderByRowThenReel) {
    // {1, 0} is given twice and kept once. {4, 0} comes before {0, 1} because the lower row wins
    // whatever the reel.
    const std::set<TilePosition, CompareByTileRowThenReel> positions{{4, 0}, {0, 2}, {1, 0}, {0, 1}, {3, 1}, {1, 0}};
    const std::vector<TilePosition> expected{{1, 0}, {4, 0}, {0, 1}, {3, 1}, {0, 2}};
    EXPECT_EQ(std::vector<TilePosition>(positions.begin(), positions.end()), expected);
    EXPECT_TRUE(TilePosition(4, 0) < TilePosition(0, 1));
    // A position must not be less than itself, or an ordered set would break.
    EXPECT_FALSE(TilePosition(2, 2) < TilePosition(2, 2));
}

}  // namespace
