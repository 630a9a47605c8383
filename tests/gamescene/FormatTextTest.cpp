#include "gamescene/FormatText.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormatTextTest, ShortTextsAreFormattedWhole) {
    EXPECT_EQ(formatText("%d_item", 42), "42_item");
    EXPECT_EQ(formatText("%s", ""), "");
    EXPECT_EQ(formatText("dt = %f", 0.5), "dt = 0.500000");
}

TEST(FormatTextTest, TextsAroundAndPastTheStackBufferKeepEveryCharacter) {
    // 256 characters is where the one-walk buffer ends: each length around it, and a long one.
    for (const size_t length : {254u, 255u, 256u, 257u, 1000u}) {
        const std::string filler(length - 1, 'x');
        const std::string text = formatText("%s%d", filler.c_str(), 7);
        EXPECT_EQ(text.size(), length) << length;
        EXPECT_EQ(text, filler + "7") << length;
    }
}
