/*
 * Turns JSON text into engine values through convertDocumentToCObject and compares the results.
 * The first test walks a table of inputs with their expected values, the second gives text that
 * yields no document, and the third probes the nesting limit from both sides. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include "engine/services/Value.h"
#include "services/config/ParseModuleUtils.h"

namespace {

using engine::Value;

TEST(ParseModuleUtils, ConvertsEachJsonKindByItsRule) {
    // An integer that fits an int stays one, and one past either end becomes a double: 2147483648
    // is the int maximum plus one. The minimum is written as -2147483647 - 1 because 2147483648
    // alone does not fit an int.
    const struct {
        const char* json;
        Value expected;
    } cases[] = {
        {"7", Value(7)},
        {"-2147483648", Value(-2147483647 - 1)},
        {"2147483648", Value(2147483648.0)},
        {"3000000000", Value(3000000000.0)},
        {"-9000000000", Value(-9000000000.0)},
        {"18446744073709551615", Value(18446744073709551615.0)},
        {"1.5", Value(1.5)},
        {"1e2", Value(100.0)},
        {"\"text\"", Value("text")},
        {"true", Value(true)},
        {"false", Value(false)},
        {"null", Value("")},
        {"[1, \"a\", null, [2]]", Value(engine::ValueVector{Value(1), Value("a"), Value(""), Value(engine::ValueVector{Value(2)})})},
        {"{\"a\": 1, \"a\": 2, \"n\": null, \"o\": {\"x\": 0.25}}",
         Value(engine::ValueMap{{"a", Value(2)}, {"n", Value("")}, {"o", Value(engine::ValueMap{{"x", Value(0.25)}})}})},
        {"{}", Value(engine::ValueMap{})},
    };
    for (const auto& c : cases) {
        const Value converted = ParseModuleUtils::convertDocumentToCObject(c.json);
        EXPECT_EQ(converted, c.expected) << c.json << " gave " << converted.getDescription();
    }
}

TEST(ParseModuleUtils, NullOrUnparsableTextGivesTheNullValue) {
    for (const char* json : {static_cast<const char*>(nullptr), "", "not json", "{\"a\":", "[1,]"}) {
        // Streaming a null char pointer is undefined behaviour, so the message swaps in a word for
        // it.
        EXPECT_TRUE(ParseModuleUtils::convertDocumentToCObject(json).isNull()) << (json ? json : "(null)");
    }
}

TEST(ParseModuleUtils, TextNestedDeeperThanTheLimitGivesTheNullValue) {
    auto arrays = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    Value deepest = ParseModuleUtils::convertDocumentToCObject(arrays(64).c_str());
    // Peels off 63 of the 64 levels, checking that each holds exactly one element, which leaves
    // the empty innermost array.
    for (int level = 1; level < 64; ++level) {
        ASSERT_EQ(deepest.asValueVector().size(), 1u) << level;
        deepest = Value(deepest.asValueVector()[0]);
    }
    EXPECT_EQ(deepest, Value(engine::ValueVector{}));
    EXPECT_TRUE(ParseModuleUtils::convertDocumentToCObject(arrays(65).c_str()).isNull());
    EXPECT_TRUE(ParseModuleUtils::convertDocumentToCObject(arrays(100000).c_str()).isNull());
}

}  // namespace
