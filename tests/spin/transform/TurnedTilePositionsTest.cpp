/*
 * Checks the collection of turned tile positions through insertion, iteration, count, copy and
 * clear: duplicates collapse, order goes by row before reel, and a copy shares no contents with
 * its source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "spin/transform/TurnedTilePositions.h"

namespace {

using Positions = std::vector<TilePosition>;

Positions listed(const TurnedTilePositions& turned) { return Positions(turned.begin(), turned.end()); }

TEST(TurnedTilePositionsTest, PositionsTurnedInAnyOrderAreListedOnceByRowThenReel) {
    TurnedTilePositions turned;
    // Seven inserts repeat {1, 0} and {0, 2}, so five positions remain; {4, 0} comes before {0, 1}
    // because row 0 outranks the smaller reel.
    for (const TilePosition& position : Positions{{4, 0}, {0, 2}, {1, 0}, {0, 1}, {3, 1}, {1, 0}, {0, 2}}) {
        turned.insert(position);
    }
    const Positions expected{{1, 0}, {4, 0}, {0, 1}, {3, 1}, {0, 2}};
    EXPECT_EQ(listed(turned), expected);
    EXPECT_EQ(turned.size(), expected.size());
    for (const TilePosition& position : expected) {
        EXPECT_EQ(turned.count(position), 1u) << position.reel << "," << position.row;
    }
    // {1, 1} shares its reel with {1, 0} and its row with {3, 1}, so matching one coordinate must
    // not count.
    for (const TilePosition& position : Positions{{0, 0}, {2, 0}, {1, 1}, {5, 2}, {0, 3}}) {
        EXPECT_EQ(turned.count(position), 0u) << position.reel << "," << position.row;
    }
}

TEST(TurnedTilePositionsTest, ACopyAndAClearedListAreEachTheirOwn) {
    TurnedTilePositions turned;
    turned.insert({2, 1});
    turned.insert({0, 0});
    const TurnedTilePositions copy = turned;
    turned.clear();
    EXPECT_TRUE(turned.empty());
    EXPECT_EQ(turned.count({2, 1}), 0u);
    EXPECT_EQ(listed(copy), (Positions{{0, 0}, {2, 1}}));
    // Inserting after the clear must leave the copy at two positions.
    turned.insert({1, 1});
    EXPECT_EQ(listed(turned), (Positions{{1, 1}}));
    EXPECT_EQ(copy.size(), 2u);
}

}  // namespace
