/*
 * Compares the text helpers' output with literal strings in case tables and, for floating-point
 * values that are awkward to write by hand, with what a stream prints. streamed() builds that
 * reference from the classic locale plus CommaGroupingNumpunct, so both sides must agree on
 * rounding, signs and grouping. One test swaps the process-wide locale and restores it before
 * asserting. The other tables cover shortened amounts, ordinals and cutting UTF-8 text at a byte
 * limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commonui/TextUtils.h"

namespace {

TEST(TextUtilsTest, IntegersGetACommaBeforeEveryGroupOfThreeDigits) {
    const struct {
        int64_t value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtils::formatWithCommas(c.value, -1), c.expected);
        EXPECT_EQ(TextUtils::formatWithCommas(c.value, 2), c.expected) << "the precision does not apply to integers";
        // Values that fit go in again as int and must give the same text. Without this range check
        // the cast would change the value before it was formatted.
        if (c.value >= std::numeric_limits<int>::min() && c.value <= std::numeric_limits<int>::max()) {
            EXPECT_EQ(TextUtils::formatWithCommas(static_cast<int>(c.value), -1), c.expected);
        }
    }
}

// A negative precision means six decimals, as -1 and -3 both show. Rounding has to come before
// grouping: 999.999 at two decimals becomes 1000.00, which needs a comma that the unrounded 999
// does not.
TEST(TextUtilsTest, FloatingPointValuesAreFixedWithGroupedIntegerPart) {
    const struct {
        double value;
        int precision;
        const char* expected;
    } cases[] = {
        {1234.5, 2, "1,234.50"},
        {1234.5, -1, "1,234.500000"},
        {1234.5, -3, "1,234.500000"},
        {12.25, 0, "12"},
        {1.5, -1, "1.500000"},
        {999.999, 2, "1,000.00"},
        {-1234567.125, 1, "-1,234,567.1"},
        {1e20, 0, "100,000,000,000,000,000,000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtils::formatWithCommas(c.value, c.precision), c.expected) << c.value << " at " << c.precision;
    }
    EXPECT_EQ(TextUtils::formatWithCommas(1234.5f, 1), "1,234.5");
    EXPECT_EQ(TextUtils::formatWithCommas(std::string("12345 coins"), 2), "12345 coins");
}

// What a stream with comma grouping writes: the spelling every amount's text keeps.
class CommaGroupingNumpunct : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return ','; }
    // The character's numeric value is the group size, hence the escape for 3 and not the digit
    // '3'. The last size repeats, so 1234567 becomes 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};

template <class T>
std::string streamed(T value, int precision) {
    std::ostringstream stream;
    // The locale owns the facet and deletes it with its last user, so this new needs no matching
    // delete.
    stream.imbue(std::locale(std::locale::classic(), new CommaGroupingNumpunct()));
    // A negative precision leaves the stream at its default of six.
    if (precision >= 0) {
        stream.precision(precision);
    }
    stream << std::fixed << value;
    return stream.str();
}

TEST(TextUtilsTest, RoundingSignsAndUnusualValuesAreSpelledAsAStreamSpellsThem) {
    const double values[] = {0.5,   1.5,     2.5,        -0.0,        -0.4,    0.125,   1e-7,   999.5,
                             999999.5, 123456789.987654321, 4503599627370495.5, 1.7976931348623157e308,
                             -2.5e15, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const double value : values) {
        // At 80 decimals the largest double takes 309 integer digits, 102 commas, a point and 80
        // decimals, 492 characters in all, so a short fixed buffer would show up here. NaN causes
        // no trouble because texts are compared, not numbers.
        for (const int precision : {-1, 0, 1, 2, 3, 17, 80}) {
            EXPECT_EQ(TextUtils::formatWithCommas(value, precision), streamed(value, precision))
                << value << " at " << precision;
        }
        const auto single = static_cast<float>(value);
        EXPECT_EQ(TextUtils::formatWithCommas(single, 2), streamed(single, 2)) << single;
    }
    // Beyond the range of int64_t: a detour through the signed type would print -1.
    EXPECT_EQ(TextUtils::formatWithCommas(std::numeric_limits<uint64_t>::max(), -1), "18,446,744,073,709,551,615");
    EXPECT_EQ(TextUtils::formatWithCommas(std::numeric_limits<int>::min(), -1), "-2,147,483,648");
}

// Punctuation of a device whose locale groups with dots and uses a decimal comma.
class DotGroupingNumpunct : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    // Groups of two make a leak easy to spot: 1234567 would read 1.23.45.67.
    std::string do_grouping() const override { return "\2"; }
};

TEST(TextUtilsTest, TheProcessLocaleDoesNotChangeTheText) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DotGroupingNumpunct()));
    const std::string integer = TextUtils::formatWithCommas(1234567, -1);
    const std::string real = TextUtils::formatWithCommas(1234.5, 2);
    // Both texts are already captured, so the old locale returns before the expectations run and a
    // mismatch cannot leave later tests with this punctuation.
    std::locale::global(previous);
    EXPECT_EQ(integer, "1,234,567");
    EXPECT_EQ(real, "1,234.50");
}

// Amounts below 1000, negative ones included, keep their full comma-grouped text. Above that the
// value is divided down to its suffix, and a quotient that counts as whole drops its decimals:
// 1000 gives 1k, but 1500 gives 1.50k.
TEST(TextUtilsTest, ShortScaledTexts) {
    const struct {
        int64_t value;
        int decimals;
        const char* expected;
    } cases[] = {
        {0, 2, "0"},
        {999, 2, "999"},
        {-5000, 2, "-5,000"},
        {std::numeric_limits<int64_t>::min(), 2, "-9,223,372,036,854,775,808"},
        {1000, 2, "1k"},
        {1500, 2, "1.50k"},
        {1500, 0, "2k"},
        {1020, 2, "1.02k"},
        // The whole-number test truncates: 1.005 and 1.01 as floats times 100 truncate to 100.
        {1005, 2, "1k"},
        {1010, 2, "1k"},
        {2000, 2, "2k"},
        {12345, 2, "12.35k"},
        {12345, 0, "12k"},
        // Rounded when written; there is no switch to the next suffix.
        {999999, 2, "1,000.00k"},
        {999999, 0, "1,000k"},
        {1000000, 2, "1M"},
        {1234567, 2, "1.23M"},
        {1234567, 0, "1M"},
        {1234567, -1, "1.234567M"},
        {12345678901, 2, "12.35B"},
        {12345678901, 0, "12B"},
        // In single precision the quotient is exactly 10.
        {9999999999, 2, "10B"},
        {std::numeric_limits<int64_t>::max(), 2, "9.22E"},
        // Many decimals: the whole-number test must not overflow.
        {1234, 30, "1.233999967575073242187500000000k"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtils::makeShortScaledString(c.value, c.decimals), c.expected)
            << c.value << " with " << c.decimals << " decimals";
    }
}


// The last two digits decide first: 111 ends in 1 but also in 11, so it takes "th", while 1001
// ends in 01 and takes "st".
TEST(TextUtilsTest, OrdinalsTakeTheSuffixOfTheirLastDigitButTheTeensTakeTh) {
    const std::vector<std::pair<int64_t, std::string>> cases{
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},         {4, "4th"},     {0, "0th"},
        {11, "11th"},   {12, "12th"},   {13, "13th"},       {21, "21st"},   {22, "22nd"},
        {112, "112th"}, {111, "111th"}, {1001, "1,001st"},  {150, "150th"}, {1234567, "1,234,567th"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(TextUtils::makeOrdinalString(value), expected) << value;
    }
}

TEST(TextUtilsTest, TruncationKeepsWholeCharactersWithinTheByteLimit) {
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    struct Case {
        std::string text;
        size_t limit;
        std::string expected;
    };
    // The limit counts the bytes kept, not the ellipsis: 25 letters cut at 20 give 23 bytes. A
    // text exactly at the limit stays as it is.
    const std::vector<Case> cases{
        {twenty + "UVWXY", 20, twenty + "..."},
        {twenty, 20, twenty},
        {"", 0, ""},
        {"abc", 0, "..."},
        // "é" is two bytes: a cut through it keeps the bytes before it.
        {"abcdefghijklmnopqrs\xC3\xA9xyz", 20, "abcdefghijklmnopqrs..."},
        {"abcdefghijklmnopqr\xC3\xA9xyz", 20, "abcdefghijklmnopqr\xC3\xA9..."},
        // A four-byte character cut in its middle goes whole.
        {"ab\xF0\x9F\x8E\xB0zz", 4, "ab..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextUtils::truncateString(c.text, c.limit, "..."), c.expected) << c.text;
    }
}

}  // namespace
