/*
 * Checks the concrete widget kinds and their clones by building widgets from the frames the
 * fixture registers, driving them through setters or harness touches, and comparing sizes,
 * renderer state and log entries. Expected sizes derive from those frame sizes and from the
 * metrics of the fonts used, so changing a registered frame changes numbers here. Touch tests add
 * the widget to the running scene before sending touches. Their listeners append to the fixture's
 * log, and comparing it whole checks the order of events as well as their presence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/ExtensionData.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* kFont = "textures/metrics.fnt";  // 'A' and 'B' advance 20, kerning A-B −2, line 40

// Searches for a substring, so tests depend on the quoted file name in a message and not on its
// full wording. An empty list gives false, which makes a missing report fail the calling
// expectation.
bool mentions(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& message : messages) {
        if (message.find(part) != std::string::npos) return true;
    }
    return false;
}

using WidgetKindsTest = UiTest;

// Covers the two sources of a button's size, the normal picture and an explicitly given size, and
// how switching nine-slice on and off moves between them.
TEST_F(WidgetKindsTest, ButtonSizeFollowsTheNormalPictureUnlessNineSliceWithASize) {
    Button* button = Button::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png", ResourceType::Frame);
    EXPECT_EQ(button->getContentSize(), Size(200, 80));
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));

    button->setContentSize(Size(300, 100));  // adapting: only remembered
    EXPECT_EQ(button->getContentSize(), Size(200, 80));
    // Nine-slice brings the remembered 300 × 100 into force for the widget and its renderers
    // alike. The normal renderer is centred in the new size, at 300 / 2 and 100 / 2.
    button->setScale9Enabled(true);
    EXPECT_EQ(button->getContentSize(), Size(300, 100));
    EXPECT_EQ(button->getNormalRenderer()->getPreferredSize(), Size(300, 100));
    EXPECT_EQ(button->getPressedRenderer()->getPreferredSize(), Size(300, 100));
    EXPECT_EQ(button->getNormalRenderer()->getPosition(), Vec2(150, 50));
    // Switching back returns the size to the picture's 200 × 80, so the given size does not leak
    // into the plain mode.
    button->setScale9Enabled(false);
    EXPECT_EQ(button->getContentSize(), Size(200, 80));

    // Nine-slice without a given size keeps the picture's size.
    Button* plain = Button::create("btn_normal.png", "", "", ResourceType::Frame);
    plain->setScale9Enabled(true);
    EXPECT_EQ(plain->getContentSize(), Size(200, 80));
    // With no size given, a newly loaded normal picture still sets the size, here the 210 × 84 of
    // the other frame.
    plain->loadTextureNormal("btn_pressed.png", ResourceType::Frame);
    EXPECT_EQ(plain->getContentSize(), Size(210, 84));
}

// Runs two buttons through the same states: one with a picture per state and one with the normal
// picture alone, which has to fall back to it in each state.
TEST_F(WidgetKindsTest, ButtonStatesShowTheirPictures) {
    Button* full = Button::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png", ResourceType::Frame);
    Button* bare = Button::create("btn_normal.png", "", "", ResourceType::Frame);
    struct Step {
        const char* name;
        bool enabled;
        bool highlighted;
        // Pointer to the getter of the renderer expected to show. It shares its name with the
        // local button, so in (full->*step.full)() the left name is the button and the right one
        // is this member.
        NineSliceSprite* (Button::*full)() const;
    };
    // The last row sets both conditions at once and expects the disabled picture, so disabled
    // takes precedence over highlighted.
    const Step steps[] = {
        {"normal", true, false, &Button::getNormalRenderer},
        {"highlighted", true, true, &Button::getPressedRenderer},
        {"disabled", false, false, &Button::getDisabledRenderer},
        {"disabled and highlighted", false, true, &Button::getDisabledRenderer},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (Button* button : {full, bare}) {
            // Both flags are written in every step, so a row does not depend on what the previous
            // row left behind.
            button->setEnabled(step.enabled);
            button->setHighlighted(step.highlighted);
        }
        NineSliceSprite* expected = (full->*step.full)();
        EXPECT_EQ(full->getShownRenderer(), expected);
        EXPECT_TRUE(expected->isVisible());
        // The visibility flags are summed as 0 or 1, so a total of 1 means exactly one renderer
        // shows. Together with the check above, that one is the expected renderer.
        EXPECT_EQ(int(full->getNormalRenderer()->isVisible()) + int(full->getPressedRenderer()->isVisible()) +
                      int(full->getDisabledRenderer()->isVisible()),
                  1);
        EXPECT_EQ(bare->getShownRenderer(), bare->getNormalRenderer());  // no own picture: the normal one
        // Brightness follows the enabled flag alone: the highlighted row still expects a bright
        // button.
        EXPECT_EQ(full->isBright(), step.enabled);
    }
}

TEST_F(WidgetKindsTest, ButtonTitle) {
    Button* button = Button::create("btn_normal.png", "", "", ResourceType::Frame);
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_EQ(button->getTitleText(), "");
    button->setTitleText("OK");
    button->setTitleFontSize(30);
    EXPECT_EQ(button->getTitleLabel()->getContentSize(), Size(30, 30));  // system font: half a size per letter
    // The title sits at the centre of the 200 × 80 button.
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(100, 40));

    button->setTitleColor(Color3B(255, 0, 0));
    button->setTitleFontName(kFont);
    // Fetched after the font change, so the checks below read the label in use from then on. Text,
    // colour and size set earlier must survive the switch to a bitmap font.
    Label* title = button->getTitleLabel();
    EXPECT_EQ(title->getBitmapFontFile(), kFont);
    EXPECT_EQ(title->getString(), "OK");
    EXPECT_EQ(title->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(title->getBitmapFontSize(), 30);

    Button* bitmapTitle = Button::create();
    bitmapTitle->setTitleFontName(kFont);
    EXPECT_EQ(bitmapTitle->getTitleLabel()->getBitmapFontSize(), 32);  // the font's own size

    // Without a picture the title gives the size.
    Button* textOnly = Button::create();
    textOnly->setTitleText("ABCD");
    // No font size was set, and the result shows 20 in use: four letters of half a size each give
    // 4 × 10 = 40 wide.
    EXPECT_EQ(textOnly->getContentSize(), Size(40, 20));
}

TEST_F(WidgetKindsTest, MissingPicturesLeaveWidgetsEmptyWithASoftAssertion) {
    Button* button = Button::create("nope.png", "", "", ResourceType::Frame);
    EXPECT_FALSE(button->getNormalRenderer()->hasPicture());
    EXPECT_EQ(button->getContentSize(), Size(0, 0));
    ImageView* file = ImageView::create("missing/none.png");
    EXPECT_EQ(file->getContentSize(), Size(0, 0));
    // Covers the reports made so far, one for a missing frame and one for a missing file. Both
    // widgets must still exist with an empty size.
    const auto messages = harness.softAssertions();
    EXPECT_TRUE(mentions(messages, "'nope.png'"));
    EXPECT_TRUE(mentions(messages, "'missing/none.png'"));

    // A later missing picture clears the earlier one.
    ImageView* view = ImageView::create("box.png", ResourceType::Frame);
    EXPECT_EQ(view->getContentSize(), Size(40, 40));
    view->loadTexture("gone.png", ResourceType::Frame);
    EXPECT_FALSE(view->getRenderer()->hasPicture());
    EXPECT_EQ(view->getContentSize(), Size(0, 0));
}

// Separates the size a caller gives from the size in force, and checks when the picture is scaled
// to match.
TEST_F(WidgetKindsTest, ImageViewStretchesOnlyWhenNotAdaptingOrNineSlice) {
    ImageView* file = ImageView::create("textures/small.png");
    EXPECT_EQ(file->getContentSize(), Size(8, 4));
    EXPECT_EQ(file->getTextureFile(), "textures/small.png");

    ImageView* view = ImageView::create("box.png", ResourceType::Frame);
    // While the view adapts to its picture this size has no visible effect: the view stays 40 × 40
    // and the sprite unscaled.
    view->setContentSize(Size(80, 20));
    EXPECT_EQ(view->getContentSize(), Size(40, 40));
    EXPECT_EQ(view->getRenderer()->getSprite()->getScaleX(), 1.0f);

    // Ending adaptation applies the size given earlier. The sprite is stretched per axis from 40 ×
    // 40: 80 / 40 = 2 and 20 / 40 = 0.5.
    view->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(view->getContentSize(), Size(80, 20));
    Sprite* sprite = view->getRenderer()->getSprite();
    EXPECT_EQ(sprite->getScaleX(), 2.0f);
    EXPECT_EQ(sprite->getScaleY(), 0.5f);

    view->ignoreContentAdaptWithSize(true);
    // Nine-slice suspends adaptation, which was just turned on again, and the given 80 × 20
    // applies. Turning it off must restore the earlier adapting flag, and with it the picture's
    // size.
    view->setScale9Enabled(true);
    EXPECT_EQ(view->getContentSize(), Size(80, 20));
    EXPECT_FALSE(view->isIgnoreContentAdaptWithSize());
    view->setScale9Enabled(false);
    EXPECT_TRUE(view->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(view->getContentSize(), Size(40, 40));
}

TEST_F(WidgetKindsTest, TextSizeFollowsTheTextWhileAdapting) {
    Text* text = Text::create("Hello", "Arial", 20);
    // Five letters at half of size 20 each make 5 × 10 = 50 wide, and one line is 20 high. The
    // next two sizes follow the same sum.
    EXPECT_EQ(text->getContentSize(), Size(50, 20));
    text->setString("Hi");
    EXPECT_EQ(text->getContentSize(), Size(20, 20));
    text->setFontSize(40);
    EXPECT_EQ(text->getContentSize(), Size(40, 40));
    EXPECT_EQ(text->getVirtualRenderer()->getBoundingBox(), Rect(0, 0, 40, 40));

    text->setFontSize(20);
    text->setString("Hello World");
    // A height of 0 leaves the height to the text. "Hello World" needs 11 × 10 = 110, more than
    // 60, so it breaks into two lines of 20 and the height becomes 40.
    text->setTextAreaSize(Size(60, 0));
    EXPECT_EQ(text->getVirtualRenderer()->getStringNumLines(), 2);
    EXPECT_EQ(text->getContentSize(), Size(60, 40));

    // Ignored while adapting, but kept: the next call brings 300 × 100 into force, where the 110
    // wide text fits on one line.
    text->setContentSize(Size(300, 100));
    EXPECT_EQ(text->getContentSize(), Size(60, 40));
    text->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(text->getContentSize(), Size(300, 100));
    EXPECT_EQ(text->getVirtualRenderer()->getStringNumLines(), 1);  // laid out inside the custom size

    text->setFontName("fonts/Body.ttf");
    EXPECT_EQ(text->getVirtualRenderer()->getFontName(), "fonts/Body.ttf");
    EXPECT_EQ(text->getString(), "Hello World");
    text->setTextHorizontalAlignment(TextHAlignment::Right);
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextHAlignment::Right);
}

// Unlike the text and image widgets above, this kind keeps the measured size even after a size is
// given and adaptation is turned off.
TEST_F(WidgetKindsTest, BitmapTextAlwaysFollowsItsText) {
    BitmapText* text = BitmapText::create("AB", kFont);
    // Two advances of 20 less the kerning of 2 give 38, at the font's line height of 40.
    EXPECT_EQ(text->getContentSize(), Size(38, 40));
    text->setContentSize(Size(500, 500));
    text->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(text->getContentSize(), Size(38, 40));
    text->setString("ABAB");
    EXPECT_EQ(text->getContentSize(), Size(76, 40));  // A-B kerns −2 twice; B-A does not kern
    // Checked before the missing font is requested below, since that request adds a message of its
    // own.
    EXPECT_TRUE(harness.softAssertions().empty());

    BitmapText* missing = BitmapText::create("ABC", "fonts/missing.fnt");
    EXPECT_EQ(missing->getContentSize(), Size(48, 32));  // fallback: 16 per code point, line height 32
    EXPECT_TRUE(mentions(harness.softAssertions(), "'fonts/missing.fnt'"));

    BitmapText* none = BitmapText::create();
    // No font was named here, and the same fallback metrics apply: 2 × 16 = 32 wide and 32 high.
    none->setString("AB");
    EXPECT_EQ(none->getContentSize(), Size(32, 32));
}

TEST_F(WidgetKindsTest, CheckBoxTogglesOnTapAndIsSilentWhenSet) {
    CheckBox* box = CheckBox::create("box.png", "cross.png", ResourceType::Frame);
    box->setName("box");
    box->setPosition(300, 300);
    scene->addChild(box);
    record(box);
    // Logs the numeric value of the event: the expectations below have 0 for the tap that selects
    // and 1 for the tap that deselects.
    box->addEventListener([&](Ref*, CheckBox::EventType type) { log.push_back("event:" + std::to_string(int(type))); });
    EXPECT_EQ(box->getContentSize(), Size(40, 40));
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());

    harness.tapAt(Vec2(300, 300));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    harness.tapAt(Vec2(300, 300));
    EXPECT_FALSE(box->isSelected());
    // The widget's own touch and click listeners run before the check box event in each tap.
    EXPECT_EQ(log, (Strings{"box:Began", "box:Ended", "box:click", "event:0", "box:Began", "box:Ended", "box:click",
                            "event:1"}));

    log.clear();
    // Selecting from code must raise no event. The log compared at the end of the test holds just
    // the touch entries, which proves it.
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    harness.touchDown(1, Vec2(300, 300));
    harness.touchUp(1, Vec2(600, 300));  // released outside: no toggle
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(log, (Strings{"box:Began", "box:Canceled"}));
}

// Follows a drag from press to release and then a cancelled touch, checking the percent, the ball
// position and how slider events interleave with plain touch events.
TEST_F(WidgetKindsTest, SliderPercentFromTheTouchAndItsEventOrder) {
    Slider* slider = Slider::create();
    slider->setName("slider");
    slider->loadBarTexture("bar.png", ResourceType::Frame);
    slider->loadProgressBarTexture("bar.png", ResourceType::Frame);
    slider->loadBallTextures("ball.png", "", "", ResourceType::Frame);
    slider->setPosition(1000, 500);  // the bar spans x 800..1200
    scene->addChild(slider);
    record(slider);
    // Indexed by the numeric event type, so the order here has to match the order of
    // Slider::EventType.
    const char* names[] = {"PercentChanged", "BallDown", "BallUp", "BallCancel"};
    slider->addEventListener([&](Ref* sender, Slider::EventType type) {
        log.push_back(std::string(names[int(type)]) + ":" + std::to_string(static_cast<Slider*>(sender)->getPercent()));
    });
    EXPECT_EQ(slider->getContentSize(), Size(400, 20));
    EXPECT_EQ(slider->getBallFile(), "ball.png");

    // (900 − 800) / 400 gives 25 percent. BallDown is logged before PercentChanged yet already
    // carries 25, so the percent is updated before either event is sent.
    harness.touchDown(1, Vec2(900, 500));
    // 301 / 400 is 75.25 percent, reported as the whole number 75.
    harness.touchMove(1, Vec2(1101, 505));
    harness.touchMove(1, Vec2(1500, 505));  // past the end: clamped
    // Released off the slider, so the touch log says Canceled, while the slider's own event is
    // still BallUp. BallCancel belongs to a touch that is itself cancelled, as at the end of this
    // test.
    harness.touchUp(1, Vec2(1500, 505));
    EXPECT_EQ(log, (Strings{"slider:Began", "BallDown:25", "PercentChanged:25", "slider:Moved", "PercentChanged:75",
                            "slider:Moved", "PercentChanged:100", "slider:Canceled", "BallUp:100"}));
    EXPECT_EQ(slider->getBallRenderer()->getPosition(), Vec2(400, 10));

    log.clear();
    // Setting the percent from code moves the ball and the progress bar but sends no event. Both
    // follow from the 400 wide bar: 400 × 0.4 = 160.
    slider->setPercent(40);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(slider->getBallRenderer()->getPosition(), Vec2(160, 10));
    EXPECT_FLOAT_EQ(slider->getProgressBarRenderer()->getFill(), 0.4f);
    EXPECT_FLOAT_EQ(slider->getProgressBarRenderer()->getSprite()->getTextureRect().size.width, 160.0f);

    // The touch position is scaled by the maximum: the middle of the bar is now 0.5 × 200 = 100,
    // not 50.
    slider->setMaxPercent(200);
    harness.touchDown(2, Vec2(1000, 500));
    harness.touchCancel(2, Vec2(1000, 500));
    EXPECT_EQ(log, (Strings{"slider:Began", "BallDown:100", "PercentChanged:100", "slider:Canceled",
                            "BallCancel:100"}));
}

TEST_F(WidgetKindsTest, LoadingBarClampsAndFillsFromItsSide) {
    LoadingBar* bar = LoadingBar::create("bar.png", ResourceType::Frame, 50);
    EXPECT_EQ(bar->getTotalLength(), 400);
    EXPECT_EQ(bar->getContentSize(), Size(400, 20));
    // This pointer is used to the end of the test, so the checks also rely on the bar keeping the
    // same sprite when its direction or nine-slice mode changes.
    Sprite* sprite = bar->getBarRenderer()->getSprite();
    // Fifty percent of the 400 wide picture is shown by cropping it to its left 200 pixels, with
    // the sprite placed at the left edge.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 200, 20));
    EXPECT_EQ(sprite->getPosition(), Vec2(0, 10));

    const struct {
        float given;
        float kept;
    } cases[] = {{120, 100}, {-5, 0}, {33.5f, 33.5f}, {100, 100}, {0, 0}};
    // Out-of-range values are clamped to 0 and 100, and fractions are kept. The given value is
    // streamed so that a failure names its row.
    for (const auto& c : cases) {
        bar->setPercent(c.given);
        EXPECT_EQ(bar->getPercent(), c.kept) << c.given;
    }

    bar->setPercent(25);
    // Filling from the right crops the other end: 25 percent is 100 pixels, starting at 400 − 100
    // = 300. Position and anchor move to the right edge so the visible part stays against it.
    bar->setDirection(LoadingBar::Direction::Right);
    EXPECT_EQ(sprite->getTextureRect(), Rect(300, 0, 100, 20));
    EXPECT_EQ(sprite->getPosition(), Vec2(400, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(1, 0.5f));

    // Nine-slice bars shrink instead of cropping; given a size they stretch to it.
    bar->setScale9Enabled(true);
    // The fill is now 25 percent of 800, which is 200, reached by scaling the full 400 wide
    // picture. Scale times content width is compared because the texture rect no longer shows the
    // fill.
    bar->setContentSize(Size(800, 20));
    EXPECT_EQ(bar->getTotalLength(), 800);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 400, 20));
    EXPECT_FLOAT_EQ(sprite->getScaleX() * sprite->getContentSize().width, 200.0f);
}

TEST_F(WidgetKindsTest, NineSliceSpriteSizes) {
    NineSliceSprite* sprite = NineSliceSprite::create("btn_normal.png", ResourceType::Frame);
    EXPECT_EQ(sprite->getOriginalSize(), Size(200, 80));
    EXPECT_EQ(sprite->getContentSize(), Size(200, 80));
    sprite->setCapInsets(Rect(10, 10, 180, 60));
    // The picture is 200 wide, so a preferred width of 400 means a horizontal scale of 2. The cap
    // insets must not change with it.
    sprite->setPreferredSize(Size(400, 40));
    EXPECT_EQ(sprite->getContentSize(), Size(400, 40));
    EXPECT_EQ(sprite->getSprite()->getScaleX(), 2.0f);
    EXPECT_EQ(sprite->getCapInsets(), Rect(10, 10, 180, 60));
    // A new picture keeps the preferred size once one was set.
    sprite->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrame("box.png"));
    EXPECT_EQ(sprite->getOriginalSize(), Size(40, 40));
    EXPECT_EQ(sprite->getContentSize(), Size(400, 40));
    // A null frame clears the picture and resets the original size to zero.
    sprite->setSpriteFrame(nullptr);
    EXPECT_FALSE(sprite->hasPicture());
    EXPECT_EQ(sprite->getOriginalSize(), Size(0, 0));
}

// Clones a small panel tree and checks that children, layout, editor data and text settings carry
// over, while later changes and callbacks stay separate.
TEST_F(WidgetKindsTest, CloneOfABitmapTextWithItsBoundsSibling) {
    Layout* panel = Layout::create();
    panel->setName("panel");
    panel->setContentSize(Size(800, 200));
    BitmapText* text = BitmapText::create("AB", kFont);
    text->setName("txtWin");
    text->setPosition(400, 100);
    text->setScale(1.5f);
    text->setOpacity(200);
    text->addComponent(ExtensionData::create("fit"));
    // Sets just the horizontal percent. Half of the panel's 800 is the 400 already given as x, so
    // percent and position agree.
    text->getLayoutComponent()->setPercentPosition(0.5f, std::nullopt);
    // Differs from the font's own size of 32, so the copy can match it only by carrying the
    // setting over.
    text->getVirtualRenderer()->setBitmapFontSize(16);
    text->editorInfo().bindings.push_back({"Panel.csb", 3});
    bool called = false;
    text->addClickEventListener([&](Ref*) { called = true; });
    Layout* bounds = Layout::create();
    bounds->setName("txtWinBounds");
    bounds->setContentSize(Size(600, 80));
    bounds->setPosition(100, 60);
    bounds->setVisible(false);
    Sprite* decoration = Sprite::create();  // not a widget: not cloned
    panel->addChild(text);
    panel->addChild(bounds);
    panel->addChild(decoration);

    Widget* copy = panel->clone();
    ASSERT_NE(copy, nullptr);
    // The clone comes back as a Widget pointer, so the casts here and below check that the real
    // kind survived at each level.
    ASSERT_NE(dynamic_cast<Layout*>(copy), nullptr);
    EXPECT_EQ(copy->getName(), "panel");
    EXPECT_EQ(copy->getContentSize(), Size(800, 200));
    // The panel has three children, and the plain sprite is the one left out.
    EXPECT_EQ(copy->getChildrenCount(), 2u);
    auto* textCopy = dynamic_cast<BitmapText*>(copy->getChildByName("txtWin"));
    auto* boundsCopy = dynamic_cast<Layout*>(copy->getChildByName("txtWinBounds"));
    ASSERT_NE(textCopy, nullptr);
    ASSERT_NE(boundsCopy, nullptr);
    EXPECT_NE(textCopy, text);
    EXPECT_EQ(textCopy->getString(), "AB");
    EXPECT_EQ(textCopy->getFntFile(), kFont);
    EXPECT_EQ(textCopy->getVirtualRenderer()->getBitmapFontSize(), 16);
    EXPECT_EQ(textCopy->getContentSize(), text->getContentSize());
    EXPECT_EQ(textCopy->getPosition(), Vec2(400, 100));
    EXPECT_EQ(textCopy->getScale(), 1.5f);
    EXPECT_EQ(textCopy->getOpacity(), 200);
    EXPECT_EQ(editorUserData(textCopy), "fit");
    EXPECT_EQ(textCopy->getLayoutComponent()->getPercentPositionX(), 0.5f);
    ASSERT_NE(textCopy->getEditorInfo(), nullptr);
    EXPECT_EQ(textCopy->getEditorInfo()->bindings, text->getEditorInfo()->bindings);
    EXPECT_EQ(boundsCopy->getContentSize(), Size(600, 80));
    EXPECT_EQ(boundsCopy->getPosition(), Vec2(100, 60));
    EXPECT_FALSE(boundsCopy->isVisible());

    // Changing the copy must leave the original's text alone, which shows the two do not share a
    // label.
    textCopy->setString("ABAB");
    EXPECT_EQ(text->getString(), "AB");
    scene->addChild(copy);
    copy->setPosition(1000, 0);
    // The point is given in the text copy's own space and converted after the panel has moved, so
    // the tap lands on the copy whatever its position and scale.
    harness.tapAt(textCopy->toWorldSpace(Vec2(5, 5)));
    EXPECT_FALSE(called);  // callbacks stay with the original
}

// Gives each kind some state that differs from a fresh widget and expects the clone to have it.
TEST_F(WidgetKindsTest, ClonesOfEachKindKeepTheirState) {
    Button* button = Button::create("btn_normal.png", "btn_pressed.png", "", ResourceType::Frame);
    button->setTitleText("Go");
    button->setScale9Enabled(true);
    button->setContentSize(Size(300, 90));
    auto* buttonCopy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(buttonCopy, nullptr);
    EXPECT_EQ(buttonCopy->getContentSize(), Size(300, 90));
    EXPECT_EQ(buttonCopy->getTitleText(), "Go");
    EXPECT_TRUE(buttonCopy->getPressedRenderer()->hasPicture());

    Slider* slider = Slider::create();
    slider->loadBarTexture("bar.png", ResourceType::Frame);
    slider->loadBallTextures("ball.png", "", "", ResourceType::Frame);
    slider->setMaxPercent(50);
    slider->setPercent(10);
    auto* sliderCopy = dynamic_cast<Slider*>(slider->clone());
    ASSERT_NE(sliderCopy, nullptr);
    EXPECT_EQ(sliderCopy->getPercent(), 10);
    EXPECT_EQ(sliderCopy->getMaxPercent(), 50);
    // The ball position is derived state and must be right in the copy too: 10 of 50 along a 400
    // wide bar is 80.
    EXPECT_EQ(sliderCopy->getBallRenderer()->getPosition(), Vec2(80, 10));

    CheckBox* box = CheckBox::create("box.png", "cross.png", ResourceType::Frame);
    box->setSelected(true);
    box->setEnabled(false);
    auto* boxCopy = dynamic_cast<CheckBox*>(box->clone());
    ASSERT_NE(boxCopy, nullptr);
    EXPECT_TRUE(boxCopy->isSelected());
    EXPECT_FALSE(boxCopy->isEnabled());

    Text* text = Text::create("Hello", "Arial", 20);
    text->ignoreContentAdaptWithSize(false);
    // Narrower than the 50 the text needs, so a copy that went back to adapting would show a
    // different size. The label's dimensions are checked as well, since they drive the layout.
    text->setContentSize(Size(30, 60));
    auto* textCopy = dynamic_cast<Text*>(text->clone());
    ASSERT_NE(textCopy, nullptr);
    EXPECT_EQ(textCopy->getContentSize(), Size(30, 60));
    EXPECT_EQ(textCopy->getVirtualRenderer()->getDimensions(), Size(30, 60));

    LoadingBar* bar = LoadingBar::create("bar.png", ResourceType::Frame, 70);
    auto* barCopy = dynamic_cast<LoadingBar*>(bar->clone());
    ASSERT_NE(barCopy, nullptr);
    EXPECT_EQ(barCopy->getPercent(), 70);
    // Covers the whole test: neither building these widgets nor cloning them may report a missing
    // picture or any other soft assertion.
    EXPECT_TRUE(harness.softAssertions().empty());
}

}  // namespace
}  // namespace engine::ui::test
