/*
 * Checks the helpers that fit captions into boxes, break lines, lay out rows and adjust widgets.
 * The helpers for bounds find a text's box through a sibling node named after the text with
 * "Bounds" added, so most tests build such a pair under one parent node. Expected scales follow
 * from the fixed character width of the fallback metrics, such as 10 characters being 160 wide.
 * Tests that loop over cases empty the parent first, since leftovers would carry the same names.
 */
#include "CommonUiTestSupport.h"

#include <string>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using commonuitest::CommonUiTest;
using engine::Node;
using engine::Size;
namespace ui = engine::ui;

namespace {

// Texts without a font file use the fallback metrics: every character 16 wide, lines 32 high.
constexpr float kAdvance = 16;

class TextFittingTest : public CommonUiTest {
protected:
    TextFittingTest() {
        parent = Node::create();
        parent->retain();
    }
    ~TextFittingTest() override { parent->release(); }

    // An empty font name selects the fallback metrics. The default name pairs with a node called
    // "txtBounds".
    ui::BitmapText* addText(const std::string& caption, const std::string& name = "txt") {
        ui::BitmapText* text = ui::BitmapText::create(caption, "");
        text->setName(name);
        parent->addChild(text);
        return text;
    }
    // The box is a plain node without any drawing; its content size is what the helpers read.
    Node* addBounds(const std::string& name, const Size& size) {
        Node* bounds = Node::create();
        bounds->setName(name);
        bounds->setContentSize(size);
        parent->addChild(bounds);
        return bounds;
    }

    // It belongs to no scene or other node, so the constructor's retain keeps it alive and the
    // destructor releases it.
    Node* parent = nullptr;
};

TEST_F(TextFittingTest, FittingShrinksTheWidthIntoTheBoundsLessTheMarginsAndNeverEnlarges) {
    const struct {
        int characters;
        float boundsWidth;
        float margin;
        float startScale;
        float expectedScale;
    } cases[] = {
        {4, 128, 0, 1, 1},              // already narrower: kept
        {8, 64, 0, 1, 0.5f},            // twice as wide: half the scale
        {10, 100, 10, 1, 0.5f},         // 160 wide into 100 - 2 × 10
        {4, 100, 0, 2, 1.5625f},        // 128 shown, 100 available
        {4, 1000, 0, 0.5f, 0.5f},       // small, lots of room: still not enlarged
        {8, 128, 0, 1, 1},              // exactly as wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.characters) + " characters into " + std::to_string(c.boundsWidth));
        // The lookup goes by name, so the text and bounds of the previous case have to go before a
        // pair of the same names is added.
        parent->removeAllChildren();
        ui::BitmapText* text = addText(std::string(static_cast<size_t>(c.characters), 'a'));
        text->setScale(c.startScale);
        addBounds("txtBounds", Size(c.boundsWidth, 10));
        // The new scale is the free width divided by the unscaled text width, used just when the
        // text is shown wider than that. In the fourth case 64 at scale 2 shows 128, so 100 / 64
        // gives 1.5625.
        CommonModuleUtils::autofitStringInBounds(text, c.margin);
        EXPECT_FLOAT_EQ(text->getScaleX(), c.expectedScale);
        EXPECT_FLOAT_EQ(text->getScaleY(), c.expectedScale);
    }
}

TEST_F(TextFittingTest, OperationsOnTheBoundsNodeNeedIt) {
    ui::BitmapText* text = addText("abcd");
    addBounds("otherBounds", Size(10, 10));
    // This lookup answers null when the node is missing, so a caller can test for it; the
    // operations below treat the same situation as a violation. A bounds node named for another
    // text does not count.
    EXPECT_EQ(CommonModuleUtils::getBoundsNode(text), nullptr);
    const std::string message = "text should have a sibling with the name that ends with Bounds";
    EXPECT_EQ(violationOf([&] { CommonModuleUtils::getTextBounds(text); }), message);
    EXPECT_EQ(violationOf([&] { CommonModuleUtils::autofitStringInBounds(text, 0); }), message);
    EXPECT_EQ(violationOf([&] { CommonModuleUtils::setCaptionAndFitBounds(text, "x", false); }), message);
    EXPECT_EQ(violationOf([&] { CommonModuleUtils::setCaptionAndBreakLinesInBounds(text, "x"); }), message);

    Node* bounds = addBounds("txtBounds", Size(300, 40));
    EXPECT_EQ(getBoundsName(text), "txtBounds");
    EXPECT_EQ(CommonModuleUtils::getBoundsNode(text), bounds);
    EXPECT_EQ(CommonModuleUtils::getTextBounds(text), Size(300, 40));
}

TEST_F(TextFittingTest, FittingBothWaysAndFittingANodeInsideABox) {
    ui::BitmapText* text = addText("abcd");  // 64 × 32
    CommonModuleUtils::autofitStringAndMaintainScale(text, Size(128, 16), 50);
    EXPECT_FLOAT_EQ(text->getScale(), 0.5f);  // the height decides; the margin is not used
    // Plenty of room in both directions, yet the scale stays at the 0.5 of the previous call: this
    // helper shrinks but does not grow.
    CommonModuleUtils::autofitStringAndMaintainScale(text, Size(1000, 1000), 0);
    EXPECT_FLOAT_EQ(text->getScale(), 0.5f);

    Node* node = Node::create();
    // The smaller ratio wins: 100 / 50 = 2 against 200 / 50 = 4. The size is passed in, so the
    // node needs no content size of its own.
    CommonModuleUtils::fitNodeInside(node, Size(50, 50), Size(100, 200));
    EXPECT_FLOAT_EQ(node->getScale(), 2);  // may enlarge
    CommonModuleUtils::fitNodeInside(node, Size(100, 50), Size(50, 200));
    EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
}

TEST_F(TextFittingTest, CaptionsAreSetCentredOnRequestAndFitted) {
    for (bool centre : {true, false}) {
        SCOPED_TRACE(centre);
        parent->removeAllChildren();
        ui::BitmapText* text = addText("");
        // 160 into 80 gives a scale of 0.5 with and without centring; the flag changes the
        // alignment alone.
        addBounds("txtBounds", Size(80, 40));
        CommonModuleUtils::setCaptionAndFitBounds(text, "abcdefghij", centre);  // 160 wide
        EXPECT_EQ(text->getString(), "abcdefghij");
        EXPECT_FLOAT_EQ(text->getScale(), 0.5f);
        const engine::Label* label = text->getVirtualRenderer();
        EXPECT_EQ(label->getHorizontalAlignment(),
                  centre ? engine::TextHAlignment::Center : engine::TextHAlignment::Left);
        EXPECT_EQ(label->getVerticalAlignment(), centre ? engine::TextVAlignment::Center : engine::TextVAlignment::Top);
    }

    LocalizationHandler::setDefaultLanguage("en");
    // The language file has to be loaded before the lookup below, which turns the key PLAIN into
    // "Hello": 5 characters, 80 wide, into 40.
    LocalizationHandler::loadCurrentLanguageFile("lang/", "GameText");
    parent->removeAllChildren();
    ui::BitmapText* text = addText("");
    addBounds("txtBounds", Size(40, 40));
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(text, "PLAIN", false);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_FLOAT_EQ(text->getScale(), 0.5f);
}

TEST_F(TextFittingTest, ButtonLabelsAreCentredAndFittedIntoTheirBounds) {
    ui::Button* button = ui::Button::create();
    parent->addChild(button);
    ui::BitmapText* label = ui::BitmapText::create("", "");
    label->setName("label");
    button->addChild(label);
    Node* bounds = Node::create();
    // The pair sits inside the button, so label and bounds are siblings of each other and not of
    // the button.
    bounds->setName("labelBounds");
    bounds->setContentSize(Size(32, 32));
    button->addChild(bounds);

    CommonModuleUtils::setButtonLabel(button, "OKAY");  // 64 wide
    EXPECT_EQ(label->getString(), "OKAY");
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    EXPECT_EQ(label->getVirtualRenderer()->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getVirtualRenderer()->getVerticalAlignment(), engine::TextVAlignment::Center);
    // Checked before the next case, so that the crash-report line found there can come from the
    // bare button alone.
    EXPECT_TRUE(crashLogLines().empty());

    // A button without its label: nothing to set, one crash-report line.
    ui::Button* bare = ui::Button::create();
    parent->addChild(bare);
    CommonModuleUtils::setButtonLabel(bare, "OKAY");
    EXPECT_EQ(crashLogLines(), std::vector<std::string>{"UIChildCaster::getChildByName"});
}

TEST_F(TextFittingTest, LineBreaksGoAtTheLastSpaceThatFits) {
    // At width 90 five characters fit, 80 wide. "aa bb" fills a line and the space after it
    // becomes the break, so it does not count towards either line. In the last case "aaaa b" would
    // be 96 wide against 80, hence the early break.
    const struct {
        const char* caption;
        float width;
        const char* expected;
    } cases[] = {
        {"aa bb cc dd", 90, "aa bb\ncc dd"},
        {"aa bb cc dd ee", 90, "aa bb\ncc dd\nee"},
        {"aa bb cc dd", 500, "aa bb cc dd"},
        {"aaaa b c", 80, "aaaa\nb c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        parent->removeAllChildren();
        ui::BitmapText* text = addText("");
        addBounds("txtBounds", Size(c.width, 100));
        CommonModuleUtils::setCaptionAndBreakLinesInBounds(text, c.caption);
        EXPECT_EQ(text->getString(), c.expected);
        // Broken text keeps its scale: lines are added instead of shrinking the characters.
        EXPECT_FLOAT_EQ(text->getScale(), 1);
        EXPECT_LE(text->getBoundingBox().size.width, c.width);
        EXPECT_EQ(text->getVirtualRenderer()->getHorizontalAlignment(), engine::TextHAlignment::Left);
    }
}

TEST_F(TextFittingTest, ACaptionThatCannotBeBrokenStandsOnOneLineScaledIntoTheBoundsNode) {
    const struct {
        const char* caption;
        float width;        // the width asked for
        float boundsWidth;  // the bounds node, which the fallback uses
    } cases[] = {
        {"abcdefghij", 80, 80},     // no space
        {"abcdefgh ij", 80, 80},    // the first word alone is too wide
        {"abcdefghij", 40, 80},     // an explicit width, but the bounds node decides the scale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        parent->removeAllChildren();
        ui::BitmapText* text = addText("");
        addBounds("txtBounds", Size(c.boundsWidth, 100));
        // In the last case the scale is 80 / 160 = 0.5 and not 40 / 160, because the fallback
        // ignores the width passed here.
        CommonModuleUtils::setCaptionAndBreakLines(text, c.caption, Size(c.width, 100));
        EXPECT_EQ(text->getString(), c.caption);
        // Spaces count as characters too: "abcdefgh ij" is 11 × 16 = 176 wide, so its scale is 80
        // / 176.
        const float captionWidth = kAdvance * static_cast<float>(std::string(c.caption).size());
        EXPECT_FLOAT_EQ(text->getScale(), c.boundsWidth / captionWidth);
    }
}

TEST_F(TextFittingTest, ChildrenAreLaidOutInOneCentredRow) {
    Node* row = Node::create();
    row->setContentSize(Size(200, 50));
    // The width, anchor and horizontal scale of a child decide its place. The height of 7 is there
    // to show that the layout leaves y alone.
    auto child = [&](float width, float anchorX, float scaleX, bool visible) {
        Node* node = Node::create();
        node->setContentSize(Size(width, 10));
        node->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
        node->setScaleX(scaleX);
        node->setVisible(visible);
        node->setPositionY(7);
        row->addChild(node);
        return node;
    };
    Node* only = child(50, 0.5f, 1, true);
    CommonModuleUtils::readjustChildrens(row, 10);
    // 50 wide in a row of 200 starts at 75, and the centre anchor adds 25.
    EXPECT_FLOAT_EQ(only->getPositionX(), 100);
    EXPECT_FLOAT_EQ(only->getPositionY(), 7);

    // 50 + 10 + 30 × 2 = 120 wide: from x 40. Hidden and empty children take no place.
    Node* hidden = child(500, 0.5f, 1, false);
    Node* empty = child(0, 0.5f, 1, true);
    Node* wide = child(30, 0, 2, true);
    // Marker positions that the layout would not produce, so a skipped child shows by keeping its
    // own.
    hidden->setPositionX(-1);
    empty->setPositionX(-2);
    CommonModuleUtils::readjustChildrens(row, 10);
    // The row starts at 40 and this child is anchored at its centre, 25 further on. The next one
    // starts at 40 + 50 + 10 = 100 and is anchored at its left edge, so its position is the edge
    // itself.
    EXPECT_FLOAT_EQ(only->getPositionX(), 65);
    EXPECT_FLOAT_EQ(wide->getPositionX(), 100);
    EXPECT_FLOAT_EQ(hidden->getPositionX(), -1);
    EXPECT_FLOAT_EQ(empty->getPositionX(), -2);
}

TEST_F(TextFittingTest, APressedButtonShrinksAndSpringsBackOnEndOrCancel) {
    ui::Button* button = ui::Button::create();
    button->setScale(2);
    using Type = ui::Widget::TouchEventType;
    // The second round starts from a button that has sprung back, so 1.8 again shows that presses
    // do not add up. The factor applies to the button's own scale: 2 × 0.9.
    for (Type release : {Type::Ended, Type::Canceled}) {
        CommonModuleUtils::applyTouchEventScale(button, Type::Began, 0.9f);
        EXPECT_FLOAT_EQ(button->getScale(), 1.8f);
        CommonModuleUtils::applyTouchEventScale(button, Type::Moved, 0.9f);
        // Moving a finger on a pressed button must not shrink it a second time.
        EXPECT_FLOAT_EQ(button->getScale(), 1.8f);
        CommonModuleUtils::applyTouchEventScale(button, release, 0.9f);
        EXPECT_FLOAT_EQ(button->getScale(), 2);
    }
    const std::string message = "applyTouchEventScale needs a widget as sender";
    EXPECT_EQ(violationOf([] { CommonModuleUtils::applyTouchEventScale(nullptr, Type::Began, 0.9f); }), message);
    // A node that is no widget is refused in the same way as a null sender.
    Node* plain = Node::create();
    EXPECT_EQ(violationOf([&] { CommonModuleUtils::applyTouchEventScale(plain, Type::Began, 0.9f); }), message);
}

TEST_F(TextFittingTest, PlacementScaleAndEnabledState) {
    ui::BitmapText* text = addText("abcd");  // 64 wide
    text->setPosition(100, 50);
    Node* coin = Node::create();
    CommonModuleUtils::moveToTextLeftCorner(text, coin);
    // The text is centred on 100 and 64 wide, so its left edge is 100 - 32 = 68; y is taken over
    // unchanged.
    EXPECT_EQ(coin->getPosition(), engine::Vec2(68, 50));

    parent->setScale(2, 4);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    parent->addChild(child);
    // The result is the inverse of the parent's scale, 1 / 2 and 1 / 4: the factors that would
    // cancel it for this child.
    EXPECT_EQ(CommonModuleUtils::getGlobalScale(child), Size(0.5f, 0.25f));
    parent->setScale(0, 4);
    // A parent scale of 0 has no inverse, so that axis gives 0 instead of infinity, while the
    // other is computed as before.
    EXPECT_EQ(CommonModuleUtils::getGlobalScale(child), Size(0, 0.25f));

    ui::Button* button = ui::Button::create();
    const engine::Color3B grey(192, 192, 192);
    CommonModuleUtils::setEnabled(button, false, grey);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getColor(), grey);
    // Enabling resets the colour to white. The colour passed in applies to the disabled state, and
    // a tint set earlier is not restored.
    CommonModuleUtils::setEnabled(button, true, grey);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(TextFittingTest, BoxedTextsAreReducedUntilTheyFit) {
    // TrueType: every character half the font size wide, lines one font size high.
    ui::Text* text = ui::Text::create("abcdefghijklmnopqrst", "Arial", 20);  // 200 wide at 20
    // Comes before the size is set, so that the text has a fixed box to be fitted into.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(100, 20));
    // The return value is the font size reached: at 10 each character is 5 wide, and 20 of them
    // fill the 100 exactly.
    EXPECT_EQ(CommonModuleUtils::autofitString(text), 10);
    EXPECT_FLOAT_EQ(text->getFontSize(), 10);

    ui::Text* fitting = ui::Text::create("abc", "Arial", 20);
    fitting->ignoreContentAdaptWithSize(false);
    fitting->setContentSize(Size(100, 40));
    // Three characters at 20 are 30 wide and 20 high, so the text fits at once and its unchanged
    // size is returned.
    EXPECT_EQ(CommonModuleUtils::autofitString(fitting), 20);
    EXPECT_FLOAT_EQ(fitting->getFontSize(), 20);

    // A bitmap-font text is its own box: at a scale of 1 or less it fits and is left alone.
    ui::BitmapText* small = addText("abcd");
    small->setScale(0.75f);
    // A bitmap-font text left alone returns 0, so the result is not a font size to be used
    // further.
    EXPECT_EQ(CommonModuleUtils::autofitString(small), 0);
    EXPECT_FLOAT_EQ(small->getScale(), 0.75f);
    ui::BitmapText* grown = addText("abcd", "grown");
    grown->setScale(3);
    // At a scale of 3 the text is larger than its own unscaled box, so it is reduced to 1 or less.
    CommonModuleUtils::autofitString(grown);
    EXPECT_LE(grown->getScale(), 1.0f);
}

}  // namespace
