/*
 * Checks that JSON text nested past 64 levels is refused with a message, and that brackets inside
 * strings or comments do not count. parseJson returns an empty text on success, and
 * findJsonDepthExcess reports just where the limit was passed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Json.h"

namespace {

// `depth` arrays around `inner`.
std::string arrays(int depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// The offset is that of the first bracket past level 64, counted from zero. In "65 objects and
// arrays", 11 characters open three levels, so the 62nd array, at 11 + 61 = 72, is the 65th level.
TEST(Json, TextsNestedDeeperThanTheLimitAreRefusedBeforeParsing) {
    const struct {
        const char* name;
        std::string text;
        bool comments;
        std::string error;  // "" when the text parses
    } cases[] = {
        {"64 arrays", arrays(64), false, ""},
        {"65 arrays", arrays(65), false, "nested deeper than 64 levels at offset 64"},
        {"objects count like arrays", "{\"a\":" + arrays(63) + "}", false, ""},
        {"65 objects and arrays", "{\"a\":[{\"b\":" + arrays(62) + "}]}", false,
         "nested deeper than 64 levels at offset 72"},
        // A scan that let \" end the string, or \\ escape the quote after it, would count these brackets.
        {"brackets in strings", arrays(63, R"(["\\", "\"[[[[[[", "{{{{"])"), false, ""},
        {"closing brackets in strings hide nothing", "[\"]]]]]]\"," + arrays(64) + "]", false,
         "nested deeper than 64 levels at offset 73"},
        {"brackets in comments", arrays(63, "[/* [[[[ */ 1 // {{{{\n]"), true, ""},
        {"closing brackets in comments hide nothing", "[/* ]]]] */" + arrays(64) + "]", true,
         "nested deeper than 64 levels at offset 74"},
        {"100,000 arrays", arrays(100000), false, "nested deeper than 64 levels at offset 64"},
        {"100,000 unclosed objects", std::string(100000, '{'), false, "nested deeper than 64 levels at offset 64"},
        {"malformed", "[1 2]", false,
         std::string(rapidjson::GetParseError_En(rapidjson::kParseErrorArrayMissCommaOrSquareBracket)) +
             " at offset 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rapidjson::Document document;
        // Comments are accepted only when the flag is given as a template argument, so the choice
        // cannot be passed as a runtime value.
        const std::string error = c.comments ? engine::parseJson<rapidjson::kParseCommentsFlag>(document, c.text)
                                             : engine::parseJson(document, c.text);
        EXPECT_EQ(error, c.error);
        // A refused text leaves the document reporting an error, so a caller asking only it refuses too.
        EXPECT_EQ(document.HasParseError(), !c.error.empty());
        if (c.error.empty()) {
            EXPECT_TRUE(document.IsArray() || document.IsObject());
        } else {
            // Holds for both kinds of refusal, excess depth and malformed text: no partly built
            // value is left behind.
            EXPECT_TRUE(document.IsNull());
        }
    }
}

TEST(Json, DepthExcessNamesTheLineOfTheBracket) {
    std::string text;
    for (int i = 0; i < 70; ++i) {
        text += "[\n";
    }
    const auto excess = engine::findJsonDepthExcess(text);
    ASSERT_TRUE(excess.has_value());
    EXPECT_EQ(excess->offset, 128u);
    EXPECT_EQ(excess->line, 65);
    // The real depth is two, as the other brackets sit inside a string.
    EXPECT_FALSE(engine::findJsonDepthExcess("[\"\n\", [\"[[[[\"]]").has_value());
}

}  // namespace
