#include <gtest/gtest.h>

#include <string>

#include "Trace.h"

namespace {

TEST(TraceTest, FiguresKeepAtMostThreeDecimalsWithoutTrailingZeros) {
    const struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},       {0.04, "0.04"},          {0.12000000000000001, "0.12"}, {7200, "7200"},
        {86.4, "86.4"}, {1234.5678, "1234.568"}, {-0.0001, "0"},              {1e6, "1000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slothost::Trace::decimal(c.value), c.text) << c.value;
    }
}

TEST(TraceTest, TimesAreSecondsWithMillisecondsAndKeepTheirSign) {
    EXPECT_EQ(slothost::Trace::seconds(0), "0.000");
    EXPECT_EQ(slothost::Trace::seconds(64466), "64.466");
    EXPECT_EQ(slothost::Trace::seconds(-1500), "-1.500");
}

}  // namespace
