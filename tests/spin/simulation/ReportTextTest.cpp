/*
 * Checks the text buffer behind the simulation reports: grouping of digits, printf-style lines
 * with a length limit, and writing the collected text to a file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/FileUtils.h"
#include "engine/services/ScratchFolder.h"
#include "spin/simulation/ReportText.h"

namespace {

TEST(ReportTextTest, DigitsAreGroupedInThreesWithTheSignApart) {
    // The rows sit on both sides of each group border, so a comma before the first digit or right
    // after the sign would show. LLONG_MIN is included because its magnitude does not fit in a
    // long long, so simply negating it would overflow.
    const struct {
        long long value;
        const char* text;
    } cases[] = {
        {0, "0"},          {999, "999"},         {1000, "1,000"},       {1234567, "1,234,567"},
        {-999, "-999"},    {-123456, "-123,456"}, {-1000, "-1,000"},     {100000, "100,000"},
        {LLONG_MAX, "9,223,372,036,854,775,807"}, {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportText::groupDigits(c.value), c.text) << c.value;
    }
}

TEST(ReportTextTest, LinesAreFormattedAndOverlongOnesCut) {
    ReportText report;
    report.appendLine("Reward Multiplier: %0.2f ", 1.0);
    // The name is an argument and not part of the format, so the "%s" inside it has to come out
    // unchanged.
    report.appendLine("Name: %s (%0.2f %%)", "A%sB", 12.345);
    EXPECT_EQ(report.text(), "Reward Multiplier: 1.00 \nName: A%sB (12.35 %)\n");

    report.clear();
    // 500 bytes over the limit. The line keeps kMaxLineBytes - 1 characters, and the line feed
    // makes up the full size.
    const std::string longName(ReportText::kMaxLineBytes + 500, 'x');
    report.appendLine("%s", longName.c_str());
    EXPECT_EQ(report.text().size(), ReportText::kMaxLineBytes);  // cut to the buffer, then the line feed
    EXPECT_EQ(report.text().back(), '\n');
}

TEST(ReportTextTest, WritesTheWholeTextAndReportsAnUnwritablePath) {
    const engine::ScratchFolder scratch("report_text_test");
    const std::filesystem::path dir = scratch.path();
    ReportText report;
    report.appendLine("Total Win: %s", ReportText::groupDigits(1234).c_str());
    const std::string path = (dir / "report.txt").string();
    ASSERT_TRUE(report.writeTo(path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "Total Win: 1,234\n");
    // Below a regular file nothing can be written; the existing report stays as it was.
    EXPECT_FALSE(report.writeTo((dir / "report.txt" / "inner.txt").string()));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    // Drops the process-wide instance, so that tests run later in the same program start without
    // it.
    engine::FileUtils::destroyInstance();
}

}  // namespace
