/*
 * Checks a position list that stores few items inline and more on the heap, by copying, moving and
 * assigning between empty, inline and heap-sized lists. Two helpers build the same sequence, one
 * as the list under test and one as a plain vector to compare with.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "spin/wins/TilePositionList.h"

namespace {

// The reel grows with each item, so all positions differ: a count of 4 gives (0,0), (1,1), (2,2),
// (3,0).
TilePositionList listOf(int count) {
    TilePositionList list;
    for (int i = 0; i < count; ++i) {
        list.push_back(TilePosition(i, i % 3));
    }
    return list;
}

std::vector<TilePosition> expected(int count) {
    std::vector<TilePosition> positions;
    for (int i = 0; i < count; ++i) {
        positions.emplace_back(i, i % 3);
    }
    return positions;
}

// Copies, moves and assignments across the inline capacity keep the positions, whichever side
// lives on the heap.
TEST(TilePositionList, KeepsItsPositionsInlineAndOnTheHeap) {
    // One below the capacity stays inline, while three times the capacity plus one cannot.
    const int small = static_cast<int>(TilePositionList::kInlineCapacity) - 1;
    const int large = static_cast<int>(TilePositionList::kInlineCapacity) * 3 + 1;
    for (int from : {0, small, large}) {
        for (int into : {0, small, large}) {
            SCOPED_TRACE(testing::Message() << from << " into " << into);
            const TilePositionList source = listOf(from);
            TilePositionList copy(source);
            EXPECT_EQ(std::vector<TilePosition>(copy.begin(), copy.end()), expected(from));

            // The target starts with its own content, which the assignment must replace, not
            // extend.
            TilePositionList assigned = listOf(into);
            assigned = source;
            EXPECT_EQ(assigned, source);

            TilePositionList moved = listOf(into);
            TilePositionList donor = listOf(from);
            moved = std::move(donor);
            EXPECT_EQ(moved, source);
            donor.push_back(TilePosition(9, 9));  // a moved-from list is usable
            EXPECT_EQ(donor.size(), 1u);

            TilePositionList giver = listOf(from);
            TilePositionList constructed(std::move(giver));
            EXPECT_EQ(constructed.size(), static_cast<size_t>(from));
        }
    }
    TilePositionList list = listOf(large);
    EXPECT_TRUE(list.contains(TilePosition(large - 1, (large - 1) % 3)));
    // The last reel in the list is large - 1, so this one was not added.
    EXPECT_FALSE(list.contains(TilePosition(large, 0)));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(TilePositionList({TilePosition(1, 2)}).front(), TilePosition(1, 2));
}

}  // namespace
