/*
 * Tests the parsing of bitmap font descriptions and the measuring and wrapping of text, without
 * drawing. One fixture font with known advances and kerning serves both parts, so expected widths
 * can be added up by hand. The layout table runs the same code over bitmap, TrueType and fallback
 * metrics.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/text/BitmapFont.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

// Reads in binary mode so that line ends reach the parser unchanged. A missing file gives an empty
// string, which the parser then refuses.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(SLOT_TEST_FIXTURES_DIR) + "textures/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// metrics.fnt: size 32, line height 40; blank 10, capitals 20, small letters 16, digits 18,
// '?' 18, U+00E9 16, U+20AC 24; kerning A-B -2, B-C -3, A-V -4.
std::shared_ptr<const BitmapFont> fixtureFont() {
    // Parsed once, on first use, and shared by the tests that need it.
    static std::shared_ptr<const BitmapFont> font = BitmapFont::parse(readFixture("metrics.fnt"));
    return font;
}

std::vector<std::string> lineTexts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const auto& line : r.lines) out.push_back(line.text);
    return out;
}

}  // namespace

TEST(BitmapFontTest, ReadsTheFixtureFont) {
    auto font = fixtureFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getSize(), 32);
    EXPECT_EQ(font->getLineHeight(), 40);
    EXPECT_EQ(font->getBase(), 30);
    ASSERT_EQ(font->getPageFiles().size(), 1u);
    EXPECT_EQ(font->getPageFiles()[0], "metrics.png");
    ASSERT_NE(font->findGlyph(U'A'), nullptr);
    EXPECT_EQ(font->findGlyph(U'A')->xadvance, 20);
    EXPECT_EQ(font->findGlyph(U'A')->xoffset, 1);
    EXPECT_EQ(font->findGlyph(U'A')->width, 18);
    EXPECT_EQ(font->getKerning(U'A', U'B'), -2);
    // Kerning depends on the order of the pair: A-B has an entry, B-A has none and gives 0.
    EXPECT_EQ(font->getKerning(U'B', U'A'), 0);
    EXPECT_EQ(font->getAdvance(U'\u20AC'), 24);
    EXPECT_EQ(font->getAdvance(U'~'), 18);  // missing: advances like '?'
}

// A description needs a common line and at least one char line with an id. Without them parse()
// returns null and fills in the error text.
TEST(BitmapFontTest, ParsingRules) {
    // The size and the missing advance are checked only where usable is true.
    struct Case {
        const char* name;
        const char* text;
        bool usable;
        float size;
        float missingAdvance;
    };
    const Case cases[] = {
        {"no common line", "info size=20\nchar id=65 xadvance=10\n", false, 0, 0},
        {"no char line", "info size=20\ncommon lineHeight=24 base=20\n", false, 0, 0},
        {"empty", "", false, 0, 0},
        {"no question mark: half the size", "info size=20\ncommon lineHeight=24\nchar id=65 xadvance=10\n", true, 20, 10},
        {"negative size counts by magnitude", "info size=-30\ncommon lineHeight=36\nchar id=65 xadvance=10\n", true, 30, 15},
        {"no size: line height stands in", "common lineHeight=24\nchar id=65 xadvance=10\n", true, 24, 12},
        {"CRLF lines, quoted blanks, unknown keys and lines",
         "info face=\"Two Words\" size=20 padding=1,1,1,1\r\ncommon lineHeight=24 base=20 mystery=9\r\n"
         "whatever a=b\r\nchar id=65 xadvance=10 extra=\"x y\"\r\n",
         true, 20, 10},
        {"char lines without an id are skipped", "info size=20\ncommon lineHeight=24\nchar xadvance=10\n", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto font = BitmapFont::parse(c.text, &error);
        if (!c.usable) {
            EXPECT_EQ(font, nullptr);
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_NE(font, nullptr) << error;
        EXPECT_EQ(font->getSize(), c.size);
        // None of these fonts has a 'Z' or a '?', so the advance falls back to half the size: 20
        // gives 10, 30 gives 15 and 24 gives 12.
        EXPECT_EQ(font->getAdvance(U'Z'), c.missingAdvance);
        EXPECT_EQ(font->getAdvance(U'A'), 10);
    }
}

TEST(TextMetricsTest, LayoutTable) {
    const FontMetrics font = FontMetrics::bitmap(fixtureFont());
    // The second argument is the wanted size: 16 against the font's own 32 halves the measures.
    const FontMetrics halfFont = FontMetrics::bitmap(fixtureFont(), 16);
    const FontMetrics trueType = FontMetrics::trueType(30);
    const FontMetrics fallback = FontMetrics::fallback();

    // One text with the lines, line widths and total size it must give. The options are, in order,
    // the wrapping width, whether long words may be broken, and the rendering scale. A width of 0
    // means no wrapping.
    struct Case {
        const char* name;
        const FontMetrics* metrics;
        std::string text;
        TextLayoutOptions options;
        std::vector<std::string> lines;
        std::vector<float> widths;
        Size size;
    };
    // Widths are advances plus kerning: "ABC" is 20 + 20 + 20 - 2 - 3 = 55 and "hello world" is 10
    // x 16 + 10 = 170. The blank at a wrap counts for neither line. With breaking at 110, six
    // letters make 96 and a seventh would make 112, so "abcdef" ends the line; the rest, "ghij
    // ok", is 64 + 10 + 32 = 106 and fits.
    const Case cases[] = {
        {"kerning", &font, "ABC", {}, {"ABC"}, {55}, {55, 40}},
        {"kerning only between neighbours", &font, "BAC", {}, {"BAC"}, {60}, {60, 40}},
        {"missing glyph advances like '?'", &font, "A~B", {}, {"A~B"}, {58}, {58, 40}},
        {"newline: widest line, two line heights", &font, "AB\nABC", {}, {"AB", "ABC"}, {38, 55}, {55, 80}},
        {"newline alone gives two empty lines", &font, "\n", {}, {"", ""}, {0, 0}, {0, 80}},
        {"empty text", &font, "", {}, {}, {}, {0, 0}},
        {"wraps at 200 points", &font, "hello world again", {200}, {"hello world", "again"}, {170, 80}, {170, 80}},
        {"exact fit stays on the line", &font, "hello world", {170}, {"hello world"}, {170}, {170, 40}},
        {"word longer than the width stands alone", &font, "tiny enormousword ok", {100},
         {"tiny", "enormousword", "ok"}, {64, 192, 32}, {192, 120}},
        {"word broken between code points on request", &font, "tiny enormousword ok", {100, true},
         {"tiny", "enormo", "usword", "ok"}, {64, 96, 96, 32}, {96, 160}},
        {"the last piece of a broken word takes the next word", &font, "abcdefghij ok", {110, true},
         {"abcdef", "ghij ok"}, {96, 106}, {106, 80}},
        {"wrapping restarts at each newline", &font, "aaaa aaaa\naa", {100}, {"aaaa", "aaaa", "aa"}, {64, 64, 32},
         {64, 120}},
        {"half font size halves everything", &halfFont, "ABC", {}, {"ABC"}, {27.5f}, {27.5f, 20}},
        {"rendering scale", &font, "ABC", {0, false, 0.5f}, {"ABC"}, {27.5f}, {27.5f, 20}},
        {"UTF-8 counts code points", &font, "\xC3\xA9\xE2\x82\xAC", {}, {"\xC3\xA9\xE2\x82\xAC"}, {40}, {40, 40}},
        {"TrueType: half the size per code point", &trueType, "abcd", {}, {"abcd"}, {60}, {60, 30}},
        {"TrueType UTF-8", &trueType, "\xC3\xA9\xE2\x82\xAC", {}, {"\xC3\xA9\xE2\x82\xAC"}, {30}, {30, 30}},
        {"TrueType wraps too", &trueType, "ab cd", {40}, {"ab", "cd"}, {30, 30}, {30, 60}},
        {"fallback metrics", &fallback, "abc", {}, {"abc"}, {48}, {48, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutResult r = TextLayout::layout(*c.metrics, c.text, c.options);
        EXPECT_EQ(lineTexts(r), c.lines);
        // Must hold before the loop, which uses the same index for both lists.
        ASSERT_EQ(r.lines.size(), c.widths.size());
        for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_FLOAT_EQ(r.lines[i].width, c.widths[i]) << "line " << i;
        EXPECT_FLOAT_EQ(r.size.width, c.size.width);
        // The height is the number of lines times the line height, empty lines included: a lone
        // newline gives 2 x 40 = 80, while empty text has no lines and gives 0.
        EXPECT_FLOAT_EQ(r.size.height, c.size.height);
    }
}

TEST(TextMetricsTest, MeasureLineMatchesLayout) {
    const FontMetrics font = FontMetrics::bitmap(fixtureFont());
    EXPECT_FLOAT_EQ(TextLayout::measureLine(font, "ABC"), 55);
    // The last argument scales the result after kerning: (20 + 20 - 4) x 2 = 72.
    EXPECT_FLOAT_EQ(TextLayout::measureLine(font, "AV", 2), 72);
    // A null font is accepted here and measured at 16 per letter, so two letters give 32.
    EXPECT_FLOAT_EQ(TextLayout::measureLine(FontMetrics::bitmap(nullptr), "ab"), 32);  // null font: fallback
}
