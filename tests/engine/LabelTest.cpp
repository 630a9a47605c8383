/*
 * Checks how a label lays out text, comparing content size, line texts, line offsets and font
 * scale with numbers worked out by hand from the metrics of one small bitmap font. A table drives
 * the bitmap cases: each row builds a fresh label, applies a setup function and reads the results
 * back. The tests after it cover fonts measured by size alone, alignment, a run of setters on one
 * label, fonts that cannot be used, and the font cache. Results are read straight after a setter,
 * with no frame stepped in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/FontCache.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// metrics.fnt: size 32, line height 40; blank 10, capitals 20, small letters 16, '?' 18,
// U+00E9 16, U+20AC 24; kerning A-B -2, B-C -3.
constexpr const char* kFont = "textures/metrics.fnt";

// The full name is needed: with the using directive above, a plain testing:: would be ambiguous
// between gtest's namespace and the engine's own.
class LabelTest : public engine::testing::EngineTest {};

std::vector<std::string> texts(const Label* label) {
    std::vector<std::string> out;
    for (const auto& line : label->getLines()) out.push_back(line.text);
    return out;
}

// x is the distance from the left edge of the content: "AB" is 38 wide, so aligned right in a
// width of 55 it starts at 17.
std::vector<float> offsets(const Label* label) {
    std::vector<float> out;
    for (const auto& line : label->getLines()) out.push_back(line.x);
    return out;
}

}  // namespace

TEST_F(LabelTest, BitmapLabelMetricsTable) {
    // One row of the table. scale is the expected getRenderingFontScale(), which shrinking lowers;
    // halving the font size leaves it at 1 and shows in the size instead.
    struct Case {
        const char* name;
        std::string text;
        std::function<void(Label*)> setup;
        Size size;
        std::vector<std::string> lines;
        float scale;
    };
    auto none = [](Label*) {};
    // Widths are advances plus kerning: "ABC" is 20 + 20 + 20 - 2 - 3 = 55. In "A~B" the '?'
    // advance stands in for the missing glyph and no kerning applies, so 20 + 18 + 20 = 58. "hello
    // world" is 10 * 16 + 10 = 170, and adding " again" would make 260, which is over 200 and
    // wraps.
    const Case cases[] = {
        {"kerning", "ABC", none, {55, 40}, {"ABC"}, 1},
        {"missing glyph", "A~B", none, {58, 40}, {"A~B"}, 1},
        {"newline: widest line, two line heights", "AB\nABC", none, {55, 80}, {"AB", "ABC"}, 1},
        {"wrapping at 200 points", "hello world again", [](Label* l) { l->setMaxLineWidth(200); }, {170, 80},
         {"hello world", "again"}, 1},
        {"a word longer than the width", "tiny enormousword ok", [](Label* l) { l->setMaxLineWidth(100); },
         {192, 120}, {"tiny", "enormousword", "ok"}, 1},
        {"a long word broken on request", "enormousword",
         [](Label* l) {
             // Six small letters take 96 and a seventh would make 112, so the word splits after
             // the sixth.
             l->setMaxLineWidth(100);
             l->setLineBreakWithoutSpace(true);
         },
         {96, 80}, {"enormo", "usword"}, 1},
        {"half font size", "ABC", [](Label* l) { l->setBitmapFontSize(16); }, {27.5f, 20}, {"ABC"}, 1},
        {"empty text", "", none, {0, 0}, {}, 1},
        {"UTF-8 text", "\xC3\xA9\xE2\x82\xAC", none, {40, 40}, {"\xC3\xA9\xE2\x82\xAC"}, 1},
        {"dimensions set the size and the wrap width", "hello world again", [](Label* l) { l->setDimensions(200, 100); },
         {200, 100}, {"hello world", "again"}, 1},
        {"a zero dimension takes the text's measure", "hello world again",
         [](Label* l) { l->setDimensions(200, 0); }, {200, 80}, {"hello world", "again"}, 1},
        {"shrink lowers the scale in 1 % steps until the text fits", "hello world",
         [](Label* l) {
             // The text is 170 wide: at 0.59 it would need 100.3, at 0.58 it needs 98.6 and fits
             // in 100 on one line.
             l->setDimensions(100, 40);
             l->setOverflow(Label::Overflow::Shrink);
         },
         {100, 40}, {"hello world"}, 0.58f},
        {"shrink leaves fitting text alone", "hello", [](Label* l) {
             // 5 * 16 = 80 by 40 already fits in 100 by 40, so the scale is not touched.
             l->setDimensions(100, 40);
             l->setOverflow(Label::Overflow::Shrink);
         },
         {100, 40}, {"hello"}, 1},
        {"clamp drops the lines that do not fit", "aaaa aaaa aaaa",
         [](Label* l) {
             // Two words would need 138, so the text wraps into three lines of 40. The height of
             // 90 has room for two of them, and the size stays as set.
             l->setDimensions(100, 90);
             l->setOverflow(Label::Overflow::Clamp);
         },
         {100, 90}, {"aaaa", "aaaa"}, 1},
        {"resize height grows the height", "aaaa aaaa aaaa",
         [](Label* l) {
             // Three lines need 120, which replaces the 50 that was set; the width stays at 100.
             l->setDimensions(100, 50);
             l->setOverflow(Label::Overflow::ResizeHeight);
         },
         {100, 120}, {"aaaa", "aaaa", "aaaa"}, 1},
        {"resize height keeps a larger height", "aaaa",
         [](Label* l) {
             l->setDimensions(100, 50);
             l->setOverflow(Label::Overflow::ResizeHeight);
         },
         {100, 50}, {"aaaa"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithBitmapFont(kFont, c.text);
        // An assertion rather than an expectation, because the following lines use the pointer.
        ASSERT_NE(label, nullptr);
        c.setup(label);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.size.width);
        EXPECT_FLOAT_EQ(label->getContentSize().height, c.size.height);
        EXPECT_EQ(texts(label), c.lines);
        EXPECT_EQ(label->getStringNumLines(), static_cast<int>(c.lines.size()));
        EXPECT_FLOAT_EQ(label->getRenderingFontScale(), c.scale);
    }
}

TEST_F(LabelTest, TrueTypeAndSystemFontsUseHalfTheSizePerCodePoint) {
    // Each code point counts as half the font size and a line is as high as the font size: 4 * 15
    // = 60 by 30.
    Label* ttf = Label::createWithTrueType("abcd", "fonts/NotRead.ttf", 30);
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getContentSize(), Size(60, 30));
    EXPECT_EQ(ttf->getLineHeight(), 30);
    // Five bytes but two code points, so the first line is 30 wide like "ab"; counting bytes would
    // give 75.
    ttf->setString("\xC3\xA9\xE2\x82\xAC\nab");
    EXPECT_EQ(ttf->getContentSize(), Size(30, 60));
    ttf->setTrueTypeFontSize(20);
    EXPECT_EQ(ttf->getContentSize(), Size(20, 40));

    // "ab cd" needs 5 * 10 = 50, so it wraps at 25 into two lines of 20, each moved right by the 5
    // left over.
    Label* boxed = Label::createWithTrueType("ab cd", "fonts/NotRead.ttf", 20, Size(25, 100), TextHAlignment::Right,
                                             TextVAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(25, 100));
    EXPECT_EQ(texts(boxed), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(offsets(boxed), (std::vector<float>{5, 5}));
    EXPECT_EQ(boxed->getVerticalAlignment(), TextVAlignment::Center);

    Label* system = Label::createWithSystemFont("abc", "Arial", 20);
    EXPECT_EQ(system->getContentSize(), Size(30, 20));
    EXPECT_EQ(system->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelTest, AlignmentMovesLinesInsideTheContentWidthOnly) {
    Label* label = Label::createWithBitmapFont(kFont, "AB\nABC", TextHAlignment::Center);
    // The content is as wide as its widest line, 55, so "AB" with 38 is centred at (55 - 38) / 2 =
    // 8.5.
    EXPECT_EQ(offsets(label), (std::vector<float>{8.5f, 0}));
    label->setHorizontalAlignment(TextHAlignment::Right);
    EXPECT_EQ(offsets(label), (std::vector<float>{17, 0}));
    EXPECT_EQ(label->getContentSize(), Size(55, 80));
    // A fixed width gives even the widest line room to move: 100 - 38 = 62 and 100 - 55 = 45.
    label->setDimensions(100, 0);
    EXPECT_EQ(offsets(label), (std::vector<float>{62, 45}));
    label->setAlignment(TextHAlignment::Left, TextVAlignment::Bottom);
    EXPECT_EQ(offsets(label), (std::vector<float>{0, 0}));
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
}

TEST_F(LabelTest, ContentSizeFollowsEverySetter) {
    Label* label = Label::createWithBitmapFont(kFont, "ABC", TextHAlignment::Left, 60);
    EXPECT_EQ(label->getMaxLineWidth(), 60);
    EXPECT_EQ(label->getBitmapFontSize(), 32);
    EXPECT_EQ(label->getBitmapFontFile(), kFont);
    // 55 + 10 + 55 = 120 is over the limit of 60, so the text wraps; lifting the limit below joins
    // it into one line again.
    label->setString("ABC ABC");
    EXPECT_EQ(label->getContentSize(), Size(55, 80));
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->getContentSize(), Size(120, 40));
    label->setBitmapFontSize(64);
    EXPECT_EQ(label->getContentSize(), Size(240, 80));
    EXPECT_EQ(label->getLineHeight(), 80);
    label->setBitmapFontSize(0);  // back to the font's own size
    EXPECT_EQ(label->getContentSize(), Size(120, 40));
    label->setScale(2);
    EXPECT_EQ(label->getBoundingBox().size, Size(240, 80));  // the node's scale stays outside
    EXPECT_EQ(label->getContentSize(), Size(120, 40));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getStringNumLines(), 0);
}

TEST_F(LabelTest, UnusableFontsGiveNoLabel) {
    for (const char* file : {"textures/none.fnt", "textures/small.png", "textures/sheet_text.plist", ""}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Label::createWithBitmapFont(file, "abc"), nullptr);
    }
    // A label switched to an unusable font shows the fallback metrics.
    Label* label = Label::createWithBitmapFont(kFont, "abc");
    // The failed switch still changes the label. "abc" is 48 wide with either set of metrics, so
    // it is the height, 32 instead of 40, that shows the fallback in use.
    EXPECT_FALSE(label->setBitmapFontFile("textures/none.fnt"));
    EXPECT_EQ(label->getContentSize(), Size(48, 32));
    EXPECT_EQ(label->getBitmapFontSize(), 32);
    EXPECT_TRUE(label->setBitmapFontFile(kFont));
    EXPECT_EQ(label->getContentSize(), Size(48, 40));
}

TEST_F(LabelTest, FontCacheParsesEachFileOnce) {
    FontCache* fonts = FontCache::getInstance();
    auto first = fonts->getBitmapFont(kFont);
    ASSERT_NE(first, nullptr);
    // The relative and the full path lead to one entry. The directory is joined without a
    // separator, so the macro has to end in one.
    EXPECT_EQ(fonts->getBitmapFont(std::string(SLOT_TEST_FIXTURES_DIR) + kFont), first);
    EXPECT_EQ(fonts->getFontCount(), 1u);
    // After a purge the next lookup has to build a new font object, which the comparison with the
    // first one shows.
    fonts->purge();
    EXPECT_EQ(fonts->getFontCount(), 0u);
    auto second = fonts->getBitmapFont(kFont);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getLineHeight(), 40);

    // A failed lookup is not remembered: a font written later is found.
    const std::string later = harness.writablePath() + "later.fnt";
    EXPECT_EQ(fonts->getBitmapFont(later), nullptr);
    ASSERT_TRUE(FileUtils::getInstance()->writeText(later, "info size=10\ncommon lineHeight=12\nchar id=97 xadvance=5\n"));
    auto written = fonts->getBitmapFont(later);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->getSize(), 10);
}
