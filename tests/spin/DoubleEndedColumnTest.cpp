#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "spin/grid/DoubleEndedColumn.h"

namespace {

std::string readThroughSlots(std::optional<int>* slots, size_t count) {
    std::string text;
    for (size_t index = 0; index < count; ++index) {
        text += std::to_string(*slots[index]) + " ";
    }
    return text;
}

// The slots are handed out only while the elements asked for lie in order in the ring: a column
// whose front was pushed past its first slot wraps and gives none until it is cleared.
TEST(DoubleEndedColumnTest, FrontSlotsAreGivenOnlyWhileTheElementsDoNotWrap) {
    DoubleEndedColumn<int> column;
    EXPECT_EQ(column.frontSlots(1), nullptr);
    for (int value = 1; value <= 3; ++value) column.push_back(value);
    ASSERT_NE(column.frontSlots(3), nullptr);
    EXPECT_EQ(readThroughSlots(column.frontSlots(3), 3), "1 2 3 ");
    EXPECT_EQ(column.frontSlots(4), nullptr);  // more than it holds

    // Written through the slots, read back by index.
    *column.frontSlots(3)[1] = 20;
    EXPECT_EQ(column[1], 20);

    column.push_front(0);  // the front moves to the ring's last slot
    EXPECT_EQ(column.frontSlots(4), nullptr);
    ASSERT_NE(column.frontSlots(1), nullptr);  // the first element alone does not wrap
    EXPECT_EQ(*column.frontSlots(1)[0], 0);

    column.pop_front();  // back at the first slot
    ASSERT_NE(column.frontSlots(3), nullptr);
    EXPECT_EQ(readThroughSlots(column.frontSlots(3), 3), "1 20 3 ");

    column.push_front(0);
    column.clear();
    for (int value = 5; value <= 8; ++value) column.push_back(value);
    ASSERT_NE(column.frontSlots(4), nullptr);
    EXPECT_EQ(readThroughSlots(column.frontSlots(4), 4), "5 6 7 8 ");
}

}  // namespace
