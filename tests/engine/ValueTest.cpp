/*
 * Pins down the behaviour of the variant type Value: conversions between its types, text output,
 * equality, construction, assignment and container access. One large table lists a value with its
 * expected result for six conversions, and the smaller tests handle byte and float reads and
 * number formatting. Numeric reads clamp to the target range instead of wrapping. Container reads
 * depend on constness: a const Value of another type yields an empty container, while a mutable
 * one raises an assertion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "engine/base/Assert.h"
#include "engine/services/Value.h"

using namespace engine;

namespace {

// The limits at which the integer conversions are expected to stop.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr unsigned kUintMax = std::numeric_limits<unsigned>::max();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// One input with the expected result of six conversions; the rows are compared field by field.
struct ConversionRow {
    const char* label;
    Value value;
    int asInt;
    int64_t asInt64;
    unsigned asUnsigned;
    double asDouble;
    bool asBool;
    std::string asString;
};

TEST(ValueTest, ConversionTable) {
    const double nan = std::nan("");
    // Integer reads drop the fraction towards zero (-3.9 gives -3) and clamp: 5000000000 reads as
    // the int maximum, and negatives read as 0 when unsigned. NaN gives 0 for integers but true
    // for bool. Strings are read as a leading number after blanks and a sign, so "12abc" is 12;
    // the exponent counts for doubles alone, so "1e3" is 1 as int and 1000 as double. A string is
    // false when empty, "0" or "false" in any letter case, hence "00" is true. Containers convert
    // to zero, false and empty text, even with elements inside.
    const ConversionRow rows[] = {
        {"none", Value(), 0, 0, 0, 0.0, false, ""},
        {"true", Value(true), 1, 1, 1, 1.0, true, "true"},
        {"false", Value(false), 0, 0, 0, 0.0, false, "false"},
        {"byte", Value(static_cast<unsigned char>(200)), 200, 200, 200, 200.0, true, "200"},
        {"int", Value(5), 5, 5, 5, 5.0, true, "5"},
        {"negative int", Value(-3), -3, -3, 0, -3.0, true, "-3"},
        {"zero int", Value(0), 0, 0, 0, 0.0, false, "0"},
        {"big unsigned", Value(4000000000u), kIntMax, 4000000000, 4000000000u, 4e9, true, "4000000000"},
        {"big int64", Value(int64_t{5000000000}), kIntMax, 5000000000, kUintMax, 5e9, true, "5000000000"},
        {"small int64", Value(int64_t{-5000000000}), kIntMin, -5000000000, 0, -5e9, true, "-5000000000"},
        {"int64 max", Value(kInt64Max), kIntMax, kInt64Max, kUintMax, 9223372036854775807.0, true,
         "9223372036854775807"},
        {"double 3.9", Value(3.9), 3, 3, 3, 3.9, true, "3.9"},
        {"double -3.9", Value(-3.9), -3, -3, 0, -3.9, true, "-3.9"},
        {"double 1.5", Value(1.5), 1, 1, 1, 1.5, true, "1.5"},
        {"double 3", Value(3.0), 3, 3, 3, 3.0, true, "3"},
        {"double 0.1", Value(0.1), 0, 0, 0, 0.1, true, "0.1"},
        {"double zero", Value(0.0), 0, 0, 0, 0.0, false, "0"},
        {"double 1e20", Value(1e20), kIntMax, kInt64Max, kUintMax, 1e20, true, "1e+20"},
        {"double -1e20", Value(-1e20), kIntMin, kInt64Min, 0, -1e20, true, "-1e+20"},
        {"double 2^63", Value(9223372036854775808.0), kIntMax, kInt64Max, kUintMax, 9223372036854775808.0, true,
         "9223372036854775808"},
        {"infinity", Value(std::numeric_limits<double>::infinity()), kIntMax, kInt64Max, kUintMax,
         std::numeric_limits<double>::infinity(), true, "inf"},
        {"nan", Value(nan), 0, 0, 0, nan, true, "nan"},
        {"float 0.1", Value(0.1f), 0, 0, 0, static_cast<double>(0.1f), true, "0.1"},
        {"float 2.5", Value(2.5f), 2, 2, 2, 2.5, true, "2.5"},
        {"string 12abc", Value("12abc"), 12, 12, 12, 12.0, true, "12abc"},
        {"string 3.9", Value("3.9"), 3, 3, 3, 3.9, true, "3.9"},
        {"string x", Value("x"), 0, 0, 0, 0.0, true, "x"},
        {"empty string", Value(""), 0, 0, 0, 0.0, false, ""},
        {"string blanks and sign", Value(" \t-7x"), -7, -7, 0, -7.0, true, " \t-7x"},
        {"string plus sign", Value("+42"), 42, 42, 42, 42.0, true, "+42"},
        {"string 0", Value("0"), 0, 0, 0, 0.0, false, "0"},
        {"string FALSE", Value("FALSE"), 0, 0, 0, 0.0, false, "FALSE"},
        {"string False", Value(std::string("False")), 0, 0, 0, 0.0, false, "False"},
        {"string true", Value("true"), 0, 0, 0, 0.0, true, "true"},
        {"string 00", Value("00"), 0, 0, 0, 0.0, true, "00"},
        {"string falsey", Value("falsey"), 0, 0, 0, 0.0, true, "falsey"},
        {"string 11 digits", Value("99999999999"), kIntMax, 99999999999, kUintMax, 99999999999.0, true,
         "99999999999"},
        {"string beyond int64", Value("-99999999999999999999999"), kIntMin, kInt64Min, 0, -1e23, true,
         "-99999999999999999999999"},
        {"string to_string double", Value(std::to_string(1700000000.25)), 1700000000, 1700000000, 1700000000u,
         1700000000.25, true, "1700000000.250000"},
        {"string exponent", Value("1e3"), 1, 1, 1, 1000.0, true, "1e3"},
        {"vector", Value(ValueVector{Value(1)}), 0, 0, 0, 0.0, false, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0, 0, 0.0, false, ""},
        {"int key map", Value(ValueMapIntKey{{1, Value(1)}}), 0, 0, 0, 0.0, false, ""},
    };
    for (const ConversionRow& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.value.asInt(), row.asInt);
        EXPECT_EQ(row.value.asInt64(), row.asInt64);
        EXPECT_EQ(row.value.asUnsignedInt(), row.asUnsigned);
        // NaN compares unequal to itself, so EXPECT_EQ could not pass for that row.
        if (std::isnan(row.asDouble)) {
            EXPECT_TRUE(std::isnan(row.value.asDouble()));
        } else {
            // Exact comparison on purpose: "float 0.1" must give the widened float, not the double
            // 0.1.
            EXPECT_EQ(row.value.asDouble(), row.asDouble);
        }
        EXPECT_EQ(row.value.asBool(), row.asBool);
        EXPECT_EQ(row.value.asString(), row.asString);
    }
}

TEST(ValueTest, ByteAndFloatReadsSaturate) {
    // Bytes clamp to 0..255 rather than wrapping; wrapping would turn 300 into 44.
    EXPECT_EQ(Value(300).asByte(), 255);
    EXPECT_EQ(Value(-1).asByte(), 0);
    EXPECT_EQ(Value("1000").asByte(), 255);
    // The fraction is dropped, so 255.9 still fits without clamping.
    EXPECT_EQ(Value(255.9).asByte(), 255);
    EXPECT_EQ(Value(true).asByte(), 1);

    // 1e300 lies far above the largest float, about 3.4e38, so it becomes infinity with the sign
    // kept. The largest float itself must stay finite.
    EXPECT_EQ(Value(1e300).asFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Value(-1e300).asFloat(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Value(static_cast<double>(std::numeric_limits<float>::max())).asFloat(),
              std::numeric_limits<float>::max());
    EXPECT_EQ(Value("0.1").asFloat(), 0.1f);
    EXPECT_EQ(Value(0.1).asFloat(), 0.1f);
    // 16777217 is 2^24 + 1, which a float cannot hold; it lies halfway between two floats and
    // rounds to the even one, 16777216.
    EXPECT_EQ(Value(int64_t{16777217}).asFloat(), 16777216.0f);
    EXPECT_TRUE(std::isnan(Value(std::nan("")).asFloat()));
}

TEST(ValueTest, DoubleTextIsShortestAndReadsBack) {
    // Includes sums with rounding error, very large and very small magnitudes, and 5e-324, the
    // smallest positive double.
    const double samples[] = {0.1,    0.1 + 0.2, 1.0 / 3.0, 1e300,  -1e-300, 123456789.0, 5e-324,
                              1e21,   2.5e-7,    -0.0,      1e100,  4.35,    1700000000.123};
    for (double d : samples) {
        const std::string text = Value(d).asString();
        SCOPED_TRACE(text);
        // Two independent readers must recover the same double from the text: the C library here
        // and Value's own parser on the next line.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), d);
        EXPECT_EQ(Value(text).asDouble(), d);
    }
    EXPECT_EQ(Value(1e300).asString(), "1e+300");
    // This sum needs 17 significant digits to read back exactly, whereas 0.1 needs one; a fixed
    // number of digits would be too long for one or too short for the other.
    EXPECT_EQ(Value(0.1 + 0.2).asString(), "0.30000000000000004");
}

TEST(ValueTest, EqualityIsDeepAndTypeStrict) {
    // The type takes part in the comparison, so equal numbers held as int, int64, unsigned, float
    // or bool are still different values.
    EXPECT_NE(Value(1), Value(int64_t{1}));
    EXPECT_NE(Value(1), Value(1u));
    EXPECT_NE(Value(1.0), Value(1.0f));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(), Value::Null);
    EXPECT_EQ(Value("a"), Value(std::string("a")));

    ValueMap inner{{"k", Value(ValueVector{Value(1), Value("x")})}};
    Value a(ValueMap{{"m", Value(inner)}, {"n", Value(2.5)}});
    Value b = a;
    EXPECT_EQ(a, b);
    // Changes a string two maps and one vector deep in the copy. If copies shared their
    // containers, a would change too and the next two checks would fail.
    b.asValueMap()["m"].asValueMap()["k"].asValueVector()[1] = "y";
    EXPECT_NE(a, b);
    EXPECT_EQ(a.asValueMap().at("m").asValueMap().at("k").asValueVector()[1].asString(), "x");

    EXPECT_EQ(Value(ValueMapIntKey{{1, Value(2)}}), Value(ValueMapIntKey{{1, Value(2)}}));
    EXPECT_NE(Value(ValueMapIntKey{{1, Value(2)}}), Value(ValueMapIntKey{{2, Value(2)}}));
}

TEST(ValueTest, ConstructionPicksTheIntendedType) {
    // A character pointer converts to bool by a built-in conversion, which overload resolution
    // prefers over building a std::string.
    EXPECT_EQ(Value("text").getType(), Value::Type::String);  // not bool
    // The cast selects the character pointer form; a null text pointer yields None, not an empty
    // string.
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).getType(), Value::Type::None);
    EXPECT_EQ(Value(static_cast<unsigned char>(1)).getType(), Value::Type::Byte);
    EXPECT_EQ(Value(int64_t{1}).getType(), Value::Type::Int64);
    EXPECT_EQ(Value(1.0f).getType(), Value::Type::Float);
    EXPECT_TRUE(Value(1.0f).isNumber());
    // Bool is not counted as a number, although it converts to 0 or 1.
    EXPECT_FALSE(Value(true).isNumber());
    // isMap covers string-keyed maps; a map with int keys is a separate type.
    EXPECT_FALSE(Value(ValueMapIntKey{}).isMap());

    Value v;
    // Assignment replaces the type along with the content, so one variable passes through four
    // types here.
    v = static_cast<unsigned char>(7);
    EXPECT_EQ(v.getType(), Value::Type::Byte);
    v = 7u;
    EXPECT_EQ(v.getType(), Value::Type::Unsigned);
    v = "s";
    EXPECT_EQ(v.getType(), Value::Type::String);
    v = ValueVector{Value(1)};
    EXPECT_TRUE(v.isVector());
}

TEST(ValueTest, AssigningAnOwnElementKeepsIt) {
    Value v(ValueVector{Value(ValueMap{{"a", Value("inner")}}), Value(2)});
    // The source lives inside the vector that v is about to give up. The assignment has to secure
    // the element before destroying the old content, or it would read freed memory.
    v = v.asValueVector()[0];
    ASSERT_TRUE(v.isMap());
    EXPECT_EQ(v.asValueMap().at("a").asString(), "inner");

    Value w(ValueMap{{"child", Value(ValueVector{Value("deep")})}});
    // The same overlap with a move: the source is a child of the map being replaced.
    w = std::move(w.asValueMap()["child"]);
    ASSERT_TRUE(w.isVector());
    EXPECT_EQ(w.asValueVector()[0].asString(), "deep");

    Value moved(std::move(w));
    EXPECT_TRUE(moved.isVector());
    EXPECT_TRUE(w.isNull());  // NOLINT(bugprone-use-after-move): moved-from state is part of the contract here
}

TEST(ValueTest, ContainerAccessors) {
    // Const, so the calls below choose the read-only accessors, which return an empty container on
    // a type mismatch.
    const Value number(5);
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asIntKeyMap().empty());
    const Value text("x");
    EXPECT_EQ(&number.asValueMap(), &text.asValueMap());  // one shared empty container

    ValueMap map;
    map["missing"];  // a plain unordered_map: operator[] inserts None
    EXPECT_TRUE(map.at("missing").isNull());

    // Turns failed assertions into ContractViolation exceptions, so the loop below can catch them
    // and go on to the next accessor.
    installThrowingAssertionHandler();
    // Not const, so the lambdas call the mutable accessors. Those cannot hand out the shared empty
    // container, since a write through it would show up in other values.
    Value mutableNumber(5);
    struct Case {
        const char* message;
        std::function<void()> access;
    };
    const Case cases[] = {
        {"Value: not a vector", [&] { mutableNumber.asValueVector(); }},
        {"Value: not a map", [&] { mutableNumber.asValueMap(); }},
        {"Value: not an int-key map", [&] { mutableNumber.asIntKeyMap(); }},
    };
    for (const Case& c : cases) {
        try {
            c.access();
            // Reached when the accessor returned without throwing.
            ADD_FAILURE() << "no assertion for " << c.message;
        } catch (const ContractViolation& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // An empty handler removes the throwing one, which would otherwise stay installed for later
    // tests.
    setAssertionHandler({});
}

TEST(ValueTest, DescriptionShowsNestedContentInKeyOrder) {
    // "b" is listed before "a", and the map is unordered, so the order checked below has to come
    // from sorting the keys.
    Value v(ValueMap{{"b", Value(ValueVector{Value(1), Value("two")})}, {"a", Value(true)}});
    const std::string text = v.getDescription();
    EXPECT_NE(text.find("\"a\": true"), std::string::npos) << text;
    EXPECT_NE(text.find("\"two\""), std::string::npos) << text;
    // The quotes are part of the search, so the letters cannot match inside another word such as
    // true.
    EXPECT_LT(text.find("\"a\""), text.find("\"b\"")) << text;
    EXPECT_EQ(Value().getDescription(), "null");
}

}  // namespace
