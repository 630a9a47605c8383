/*
 * Sorts random key and place pairs with the win code's own stable sort and with the standard one,
 * and expects equal lists.
 */
#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "spin/wins/StableSort.h"

namespace {

// Short and long lists with many equal keys sort exactly as std::stable_sort sorts them.
TEST(WinStableSort, MatchesTheStandardStableSort) {
    std::mt19937 generator(99);
    for (int length : {0, 1, 2, 3, 7, 31, 32, 33, 100}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::pair<int, int>> items;  // key, original place
            // Only five keys exist, so six or more items must contain a tie.
            std::uniform_int_distribution<int> key(0, 4);
            for (int i = 0; i < length; ++i) {
                items.emplace_back(key(generator), i);
            }
            auto expected = items;
            const auto byKeyDescending = [](const auto& lhs, const auto& rhs) { return lhs.first > rhs.first; };
            std::stable_sort(expected.begin(), expected.end(), byKeyDescending);
            win_sort_detail::stableSort(items.begin(), items.end(), byKeyDescending);
            // Pair equality covers the original place too, so equal keys that swapped places fail
            // here.
            EXPECT_EQ(items, expected) << "length " << length;
        }
    }
}

}  // namespace
