/*
 * Checks the helpers that turn values into text and back, together with small utilities for
 * strings, files, JSON and random numbers. Most tests run a table of inputs and expected results
 * through one or two helpers. Durations need a fixture that loads the game's own language file,
 * because their words are localized; the rest work on the plain fixture. Time and randomness are
 * driven through the harness clock and the device seed source, which keeps the results repeatable.
 */
#include "CommonUiTestSupport.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/Random.h"
#include "engine/services/FileUtils.h"

using commonuitest::CommonUiTest;

namespace {

class DurationTextTest : public CommonUiTest {
protected:
    // The words for days, hours and minutes come from the loaded language file, so it is read from
    // the game's resources before a duration is formatted. The base fixture resets the
    // localization at the end.
    DurationTextTest() : CommonUiTest(commonuitest::resourcesOptions()) {
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
    }
};

TEST_F(DurationTextTest, DurationsReadAsWholeDaysElseWholeHoursElseMinutes) {
    // Smaller remainders are dropped before the unit is chosen. 88200 s is 24 and a half hours,
    // counts as 24 and reads as 1 day, while 90000 s is 25 hours and stays in hours. 5400 s is 90
    // minutes, not a whole number of hours, so it stays in minutes. Zero takes the singular.
    const struct {
        int64_t seconds;
        const char* expected;
    } cases[] = {
        {0, "0 minute"},       {59, "0 minute"},      {90, "1 minute"},      {120, "2 minutes"},
        {3600, "1 hour"},      {5400, "90 minutes"},  {7200, "2 hours"},     {86400, "1 day"},
        {88200, "1 day"},      {90000, "25 hours"},   {172800, "2 days"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommonModuleUtils::durationToString(c.seconds), c.expected) << c.seconds << " s";
    }
}

class FormattingTest : public CommonUiTest {};

TEST_F(FormattingTest, ClockTexts) {
    // 3725 s is 1 hour, 2 minutes and 5 seconds. Hours are not wrapped into days, so 360000 s
    // needs three digits, and a negative time gives an empty text.
    const struct {
        int seconds;
        const char* expected;
    } cases[] = {{-1, ""}, {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CommonModuleUtils::getFormattedTimeString(c.seconds), c.expected) << c.seconds;
    }
}

TEST_F(FormattingTest, NumberAndPointTexts) {
    EXPECT_EQ(CommonModuleUtils::getStringFromInt(-42), "-42");
    EXPECT_EQ(CommonModuleUtils::getStringFromfloat(0.5f), "0.500000");
    EXPECT_EQ(CommonModuleUtils::getStringFromLong(1234567890123L), "1234567890123");
    EXPECT_EQ(CommonModuleUtils::getStringFromLongLong(-9000000000LL), "-9000000000");
    EXPECT_EQ(CommonModuleUtils::getStringFromDouble(2.25), "2.250000");
    // Coordinates are cut toward zero, not rounded or floored: 1.9 gives 1 and -2.7 gives -2.
    EXPECT_EQ(CommonModuleUtils::getStringFromPoint(engine::Vec2(1.9f, -2.7f)), "{1,-2}");
    EXPECT_EQ(CommonModuleUtils::getStdStringWithFormat("%s has %d coins", "Ann", 12), "Ann has 12 coins");
    // Longer results are cut to the buffer less its terminating zero.
    const std::string longText(200000, 'x');
    EXPECT_EQ(CommonModuleUtils::getStdStringWithFormat("%s", longText.c_str()).size(), 102399u);
    // Texts around a few hundred characters come out whole, with their arguments, whatever
    // their length.
    for (const size_t length : {0u, 1u, 500u, 508u, 509u, 510u, 511u, 512u, 1000u, 102390u}) {
        const std::string body(length, 'y');
        // The longest body makes 102394 characters with its suffix, still under the limit of
        // 102399, so nothing is cut.
        EXPECT_EQ(CommonModuleUtils::getStdStringWithFormat("%s-%03d", body.c_str(), 7), body + "-007") << length;
    }
}

TEST_F(FormattingTest, NumbersReadFromAmountAndPriceTexts) {
    // Both readers skip the commas between digits, but they start differently. The number must
    // open the text, after blanks and a sign at most, so "$1.99" gives 0. The price starts at the
    // first digit wherever it is, so "$1.99" gives 1.99 and the minus of -12 is lost. Both stop at
    // a second decimal point and give 0 when they find no number.
    const struct {
        const char* text;
        double number;  // getNumberFromFormattedString
        float price;    // getFloatFromPriceString
    } cases[] = {
        {"1,234.5", 1234.5, 1234.5f},
        {"$1.99", 0, 1.99f},
        {"  -12abc", -12, 12},
        {"+7", 7, 7},
        {"USD 1,299.00", 0, 1299},
        {"abc", 0, 0},
        {"", 0, 0},
        {"1.2.3", 1.2, 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(CommonModuleUtils::getNumberFromFormattedString(c.text), c.number);
        EXPECT_FLOAT_EQ(CommonModuleUtils::getFloatFromPriceString(c.text), c.price);
    }
}

TEST_F(FormattingTest, DatesAndTimesComeFromTheEngineClock) {
    harness.clock().set(1704456000000);  // 5 January 2024, 12:00 UTC
    // Day, month and year are joined as the C calendar fields hold them: months count from 0 and
    // years from 1900, so January 2024 is 0 and 124.
    EXPECT_EQ(CommonModuleUtils::getCurrentDateString(), "5_0_124");
    EXPECT_DOUBLE_EQ(CommonModuleUtils::getCurrentTimeInSeconds(), 1704456000.0);
    // The last second of the year in UTC; one second later the text would be 1_0_125.
    harness.clock().set(1735689599000);  // 31 December 2024, 23:59:59 UTC
    EXPECT_EQ(CommonModuleUtils::getCurrentDateString(), "31_11_124");
    EXPECT_EQ(CommonModuleUtils::daysToSeconds(2), 172800);
    EXPECT_EQ(CommonModuleUtils::daysToSeconds(-1), -86400);
    EXPECT_EQ(CommonModuleUtils::getDeploymentPlatform(), "android");
}

TEST_F(FormattingTest, ReplaceChangesTheFirstOccurrenceOnly) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        bool replaced;
        const char* expected;
    } cases[] = {
        {"abcabc", "b", "XY", true, "aXYcabc"},
        {"abc", "", "X", false, "abc"},
        {"abc", "b", "", false, "abc"},
        {"abc", "z", "X", false, "abc"},
        {"", "a", "X", false, ""},
    };
    // The result tells whether the text changed. An empty search text or an empty replacement
    // changes nothing, so replace() cannot be used to delete a piece.
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(CommonModuleUtils::replace(text, c.from, c.to), c.replaced) << c.text;
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(FormattingTest, StringHelpers) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(CommonModuleUtils::tokenizeString("1..2", "."), (Pieces{"1", "2"}));
    // The second argument is a set of single delimiters, not one separator: comma and blank each
    // split. Empty pieces are dropped, wherever they occur.
    EXPECT_EQ(CommonModuleUtils::tokenizeString(",a, b,,", ", "), (Pieces{"a", "b"}));
    EXPECT_EQ(CommonModuleUtils::tokenizeString("3.1.0", "."), (Pieces{"3", "1", "0"}));
    EXPECT_EQ(CommonModuleUtils::tokenizeString("...", "."), Pieces{});
    EXPECT_EQ(CommonModuleUtils::tokenizeString("", "."), Pieces{});
    EXPECT_EQ(CommonModuleUtils::tokenizeString("abc", ""), Pieces{"abc"});

    // Case changes touch ASCII letters only; the two bytes of the accented letter pass through
    // unchanged.
    EXPECT_EQ(CommonModuleUtils::toLower("AbC-1\xC3\x89"), "abc-1\xC3\x89");
    EXPECT_EQ(CommonModuleUtils::toUpper("AbC-1"), "ABC-1");
    EXPECT_TRUE(CommonModuleUtils::strIcompare("Abc", "aBC"));
    EXPECT_FALSE(CommonModuleUtils::strIcompare("Abc", "Abcd"));
    EXPECT_FALSE(CommonModuleUtils::strIcompare("Abc", "Abd"));
    // Printable ASCII, from the blank to the tilde, is kept. The tab, the line break, the three
    // bytes of the euro sign and 0x7F go.
    EXPECT_EQ(CommonModuleUtils::removeUniCode("a\tb\nc\xE2\x82\xAC d~\x7F"), "abc d~");
}

TEST_F(FormattingTest, FilesAreWrittenWholeOrNotAtAll) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = harness.writablePath() + "out.bin";
    // The zero byte in the middle shows that the given length decides how much is written, not the
    // end of a C string.
    const unsigned char data[] = {'a', 0, 'b'};
    ASSERT_TRUE(CommonModuleUtils::writeToFile(path, data, sizeof data));
    EXPECT_EQ(files->readBytes(path), engine::Bytes(data, data + sizeof data));

    // Missing folders are not created on the way; the write fails instead.
    EXPECT_FALSE(CommonModuleUtils::writeToFile(harness.writablePath() + "no/such/folder/out.bin", data, 3));
    EXPECT_FALSE(CommonModuleUtils::writeToFile(path, nullptr, 3));
    // A write that cannot complete (the target is a folder) leaves no temporary file behind.
    ASSERT_TRUE(files->createDirectory(harness.writablePath() + "folder"));
    EXPECT_FALSE(CommonModuleUtils::writeToFile(harness.writablePath() + "folder", data, 3));
    EXPECT_FALSE(files->fileExists(harness.writablePath() + "folder.tmp"));
    EXPECT_TRUE(files->directoryExists(harness.writablePath() + "folder"));
    // The earlier file is untouched by the failed writes.
    EXPECT_EQ(files->readBytes(path), engine::Bytes(data, data + sizeof data));
}

TEST_F(FormattingTest, JsonTextsAndImages) {
    const engine::Value value = CommonModuleUtils::convertDocumentToCObject("{\"a\": 1, \"b\": [true]}");
    ASSERT_TRUE(value.isMap());
    EXPECT_EQ(value.asValueMap().at("a").asInt(), 1);
    // Broken JSON and a null text both give a null value rather than an exception, so callers have
    // to check the value before reading it as a map.
    EXPECT_TRUE(CommonModuleUtils::convertDocumentToCObject("{nope").isNull());
    EXPECT_TRUE(CommonModuleUtils::convertDocumentToCObject(nullptr).isNull());

    EXPECT_FALSE(CommonModuleUtils::isImageValid(""));
    EXPECT_FALSE(CommonModuleUtils::isImageValid("no_such_image.png"));
    EXPECT_FALSE(CommonModuleUtils::isImageValid("lang/GameText_en.json"));
}

TEST_F(FormattingTest, RandomIntegersStayInTheHalfOpenRange) {
    // An empty range returns its lower bound, the one case in which the upper bound can come back.
    EXPECT_EQ(CommonModuleUtils::getRandomInt(5, 5), 5);
    // Seeds from both ends of the device's range, then many ordinary ones.
    uint32_t next = 0;
    engine::Random::setDeviceSeedSource([&next] { return next; });
    std::set<int> seen;
    // The largest seed is the critical one: scaling it to the range must not round up to the
    // excluded 10.
    for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu}) {
        next = seed;
        const int value = CommonModuleUtils::getRandomInt(0, 10);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 10);
    }
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        // The product wraps at 32 bits. As the factor is odd, the 2000 seeds stay distinct while
        // spreading over the whole range.
        next = seed * 2654435761u;
        const int value = CommonModuleUtils::getRandomInt(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // From -3 up to but not including 3 there are six values, and all of them must turn up.
    EXPECT_EQ(seen.size(), 6u);
    next = 7;
    // The span between these bounds is 4294967295, too large for an int, so the range has to be
    // computed in a wider or unsigned type.
    const int wide = CommonModuleUtils::getRandomInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
