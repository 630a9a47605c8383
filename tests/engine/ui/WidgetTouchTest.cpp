/*
 * Sends simulated touches at buttons and layouts and compares the whole ordered log of what their
 * callbacks reported, so a missing, extra or misplaced event fails a test. The base fixture
 * supplies the scene, the touch harness, the log and the helper that makes a widget log its events
 * under its name, as in "btn:Began". Callbacks of a test write to the same log, so it has to be
 * cleared before a second scenario starts in that test. Touches are told apart by the id passed to
 * the harness, and a down, its moves and its up or cancel must share one id.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace engine::ui::test {
namespace {

using Strings = std::vector<std::string>;

class WidgetTouchTest : public UiTest {
protected:
    // A 200 × 80 button centred at (500, 500).
    Button* addButton(Node* parent, const std::string& name = "btn") {
        Button* button = Button::create("btn_normal.png", "btn_pressed.png", "", ResourceType::Frame);
        button->setName(name);
        // The position is relative to the parent. It equals the touch point only because the
        // parents used here are left unmoved and unscaled.
        button->setPosition(500, 500);
        parent->addChild(button);
        record(button);
        return button;
    }
};

// The move to (520, 510) stays within the button's 400..600 by 460..540, so the release counts as
// inside. The began position must keep the first point while the end position takes the release
// point.
TEST_F(WidgetTouchTest, ReleaseInsideSendsEndedThenClick) {
    Button* button = addButton(scene);
    ASSERT_TRUE(harness.touchDown(1, Vec2(500, 500)));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getShownRenderer(), button->getPressedRenderer());
    harness.touchMove(1, Vec2(520, 510));
    harness.touchUp(1, Vec2(520, 510));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Moved", "btn:Ended", "btn:click"}));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getShownRenderer(), button->getNormalRenderer());
    EXPECT_EQ(button->getTouchBeganPosition(), Vec2(500, 500));
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(520, 510));
}

TEST_F(WidgetTouchTest, DragOffAndReleaseIsCanceledAndHighlightFollowsTheTouch) {
    Button* button = addButton(scene);
    harness.touchDown(1, Vec2(500, 500));
    // x 800 lies well past the right edge at 600. The move is still logged as Moved, because the
    // widget goes on following its touch outside its bounds and only the highlight changes.
    harness.touchMove(1, Vec2(800, 500));  // off the button
    EXPECT_FALSE(button->isHighlighted());
    harness.touchMove(1, Vec2(510, 500));  // back on it
    EXPECT_TRUE(button->isHighlighted());
    harness.touchMove(1, Vec2(800, 500));
    harness.touchUp(1, Vec2(800, 500));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Moved", "btn:Moved", "btn:Moved", "btn:Canceled"}));

    // A dispatcher cancel is a cancel too.
    log.clear();
    harness.touchDown(2, Vec2(500, 500));
    // The cancel arrives at a point inside the button, so Canceled here comes from the kind of
    // event and not from the position.
    harness.touchCancel(2, Vec2(500, 500));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Canceled"}));
}

// Conditions under which a widget does not claim: the touch goes on to the listener below.
struct NoClaimCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the list and use
    // only characters googletest accepts there.
    const char* name;
    // Runs once the button is in the parent and before the touch. The node passed as parent is a
    // Layout, which is what lets some cases cast it down.
    std::function<void(Node* parent, Button* button)> arrange;
};

// googletest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const NoClaimCase& c, std::ostream* os) { *os << c.name; }

class WidgetNoClaimTest : public WidgetTouchTest, public ::testing::WithParamInterface<NoClaimCase> {};

TEST_P(WidgetNoClaimTest, TouchReachesTheLowerListener) {
    addFloor();
    Layout* parent = Layout::create();
    parent->setContentSize(Size(2048, 1152));
    scene->addChild(parent);
    Button* button = addButton(parent);
    GetParam().arrange(parent, button);

    // The floor claims the touch, so true is expected although the button refuses it. The log is
    // what shows who got it.
    EXPECT_TRUE(harness.touchDown(1, Vec2(500, 500)));
    harness.touchUp(1, Vec2(500, 500));
    EXPECT_EQ(log, Strings{"floor:Began"});
    EXPECT_FALSE(button->isHighlighted());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, WidgetNoClaimTest,
    ::testing::Values(
        NoClaimCase{"Disabled", [](Node*, Button* b) { b->setEnabled(false); }},
        NoClaimCase{"DisabledAncestor", [](Node* p, Button*) { static_cast<Layout*>(p)->setEnabled(false); }},
        NoClaimCase{"InvisibleAncestor", [](Node* p, Button*) { p->setVisible(false); }},
        NoClaimCase{"Invisible", [](Node*, Button* b) { b->setVisible(false); }},
        NoClaimCase{"TouchDisabled", [](Node*, Button* b) { b->setTouchEnabled(false); }},
        NoClaimCase{"OutsideClippingLayout",
                    [](Node* p, Button*) {
                        auto* layout = static_cast<Layout*>(p);
                        // The button still has its part from x 400 to 480 inside the layout. The
                        // touch at 500 hits the button's own rectangle but lies in the part that
                        // is cut off, so only the clipping can reject it.
                        layout->setContentSize(Size(480, 1152));  // ends left of the touch at x 500
                        layout->setClippingEnabled(true);
                    }},
        NoClaimCase{"OutsideClippingRectNode",
                    [](Node* p, Button* b) {
                        ClippingRectNode* clip = ClippingRectNode::create(Rect(0, 0, 490, 1152));
                        p->addChild(clip);
                        // The parent's hold ends with the removal, so this one keeps the button
                        // alive until the clip node has taken it.
                        b->retain();
                        b->removeFromParent(false);
                        clip->addChild(b);
                        b->release();
                    }},
        NoClaimCase{"PausedNode", [](Node*, Button* b) { b->pause(); }}),
    [](const ::testing::TestParamInfo<NoClaimCase>& info) { return std::string(info.param.name); });

// Counterpart of the clipping cases above: the button's far corner (600, 540) is within the 600 ×
// 600 layout, so clipping is on but cuts nothing away.
TEST_F(WidgetTouchTest, InsideAClippingParentStillHits) {
    Layout* clip = Layout::create();
    clip->setContentSize(Size(600, 600));
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    addButton(clip);
    EXPECT_TRUE(harness.tapAt(Vec2(500, 500)));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Ended", "btn:click"}));
}

TEST_F(WidgetTouchTest, EdgesHitAndReleaseJustOutsideCancels) {
    Button* button = addButton(scene);  // spans x 400..600, y 460..540
    EXPECT_TRUE(button->hitTest(Vec2(400, 460)));
    EXPECT_TRUE(button->hitTest(Vec2(600, 540)));
    EXPECT_FALSE(button->hitTest(Vec2(600.5f, 500)));
    harness.touchDown(1, Vec2(600, 540));
    // One unit past the right edge is enough to turn the release into a cancel, even without a
    // move before it.
    harness.touchUp(1, Vec2(601, 540));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Canceled"}));
}

TEST_F(WidgetTouchTest, CallbackThatRemovesTheWidgetKeepsItAliveForTheCall) {
    Button* button = addButton(scene);
    // Does not keep the button alive, so it reads null once the last real holder has let go.
    WeakRef<Button> weak(button);
    // Takes the place of the recording touch callback, hence the entries without a "btn:" prefix.
    // The recorded click callback stays, and its "btn:click" after the removal shows that the
    // button lives through the click as well.
    button->addTouchEventListener([&](Ref* sender, Widget::TouchEventType type) {
        log.push_back(touchName(type));
        if (type == Widget::TouchEventType::Ended) {
            static_cast<Node*>(sender)->removeFromParent();
            // Still usable inside the call.
            log.push_back(static_cast<Widget*>(sender)->getName());
        }
    });
    harness.tapAt(Vec2(500, 500));
    EXPECT_EQ(log, (Strings{"Began", "Ended", "btn", "btn:click"}));
    harness.step();  // the pool lets go of nothing the tree still needs
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(harness.tapAt(Vec2(500, 500)));
}

TEST_F(WidgetTouchTest, ReplacedCallbacksGetTheLaterEvents) {
    Button* button = addButton(scene);
    harness.touchDown(1, Vec2(500, 500));
    // Swapped between the down and the up: Began went to the old callback and Ended must go to the
    // new one, so the callback may not be fixed when the touch starts.
    button->addTouchEventListener([&](Ref*, Widget::TouchEventType type) { log.push_back("new:" + touchName(type)); });
    button->addClickEventListener([&](Ref*) { log.push_back("new:click"); });
    harness.touchUp(1, Vec2(500, 500));
    EXPECT_EQ(log, (Strings{"btn:Began", "new:Ended", "new:click"}));

    // A callback that replaces itself during its call keeps running to its end.
    log.clear();
    button->addTouchEventListener([&](Ref* sender, Widget::TouchEventType type) {
        log.push_back("first:" + touchName(type));
        static_cast<Widget*>(sender)->addTouchEventListener(
            [&](Ref*, Widget::TouchEventType t) { log.push_back("second:" + touchName(t)); });
        // Reaches the log through this lambda's own capture after the replacement, so the running
        // callable must not be destroyed by storing the new one.
        log.push_back("first:done");
    });
    harness.tapAt(Vec2(500, 500));
    EXPECT_EQ(log, (Strings{"first:Began", "first:done", "second:Ended", "new:click"}));
}

TEST_F(WidgetTouchTest, SwallowingAndFirstTouchOnly) {
    addFloor();
    Button* button = addButton(scene);
    EXPECT_TRUE(button->isSwallowTouches());
    harness.tapAt(Vec2(500, 500));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Ended", "btn:click"}));

    log.clear();
    // Without swallowing, both listeners get the same down, the button first and the floor after
    // it.
    button->setSwallowTouches(false);
    harness.tapAt(Vec2(500, 500));
    EXPECT_EQ(log, (Strings{"btn:Began", "floor:Began", "btn:Ended", "btn:click"}));

    // A second finger on a widget that already follows one is not claimed by it.
    log.clear();
    button->setSwallowTouches(true);
    harness.touchDown(1, Vec2(500, 500));
    // Lands inside the button too, yet goes to the floor. Its release must not end the first
    // finger's touch, so Ended appears once.
    harness.touchDown(2, Vec2(510, 500));
    harness.touchUp(2, Vec2(510, 500));
    harness.touchUp(1, Vec2(500, 500));
    EXPECT_EQ(log, (Strings{"btn:Began", "floor:Began", "btn:Ended", "btn:click"}));
}

TEST_F(WidgetTouchTest, ListenerFollowsTheSceneAndSurvivesCleanup) {
    Button* button = addButton(scene);
    // Holds the button while it has no parent; the scene takes over again before the release.
    button->retain();
    button->removeFromParent(true);  // cleanup removes node-bound listeners
    EXPECT_FALSE(harness.tapAt(Vec2(500, 500)));
    scene->addChild(button);
    button->release();
    EXPECT_TRUE(harness.tapAt(Vec2(500, 500)));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Ended", "btn:click"}));

    // Touch turned on while outside the scene takes effect when it enters.
    Button* later = Button::create("btn_normal.png", "", "", ResourceType::Frame);
    // Switched off and on again before there is a parent, so the tap below works only if entering
    // the scene honours the flag.
    later->setTouchEnabled(false);
    later->setTouchEnabled(true);
    later->setPosition(1500, 500);
    later->setName("later");
    record(later);
    scene->addChild(later);
    log.clear();
    EXPECT_TRUE(harness.tapAt(Vec2(1500, 500)));
    EXPECT_EQ(log, (Strings{"later:Began", "later:Ended", "later:click"}));
}

TEST_F(WidgetTouchTest, LayoutWithACallbackIsATapArea) {
    Layout* panel = Layout::create();
    panel->setName("panel");
    panel->setContentSize(Size(300, 300));
    scene->addChild(panel);
    EXPECT_FALSE(panel->isTouchEnabled());
    EXPECT_FALSE(harness.tapAt(Vec2(150, 150)));
    // The call is made through the base type, so a version in Layout that merely hid the base
    // function would not be reached.
    Widget* asWidget = panel;
    asWidget->addClickEventListener([&](Ref*) { log.push_back("panel:click"); });
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(harness.tapAt(Vec2(150, 150)));
    EXPECT_EQ(log, Strings{"panel:click"});
}

// A probe ancestor that records what its descendants report.
class Probe : public Layout {
public:
    static Probe* create(Strings* out) {
        Probe* probe = createObject<Probe>();
        probe->m_out = out;
        return probe;
    }

protected:
    // Does not call the Layout version, so a probe only records and whatever the base would do
    // with the event is left out.
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch*) override {
        m_out->push_back("probe:" + touchName(type) + ":" + sender->getName());
    }

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);
    // Null until create() sets it, so a probe must be made through create(), and the list must
    // outlive it.
    Strings* m_out = nullptr;
};

TEST_F(WidgetTouchTest, PropagatedEventsReachAncestorsBeforeTheCallback) {
    Probe* probe = Probe::create(&log);
    probe->setContentSize(Size(2048, 1152));
    scene->addChild(probe);
    Node* plain = Node::create();  // a plain node between them does not stop the event
    probe->addChild(plain);
    Button* button = addButton(plain);
    harness.tapAt(Vec2(500, 500));
    // The probe's entry precedes the button's for Began and Ended, while the click has no probe
    // entry: it is not propagated.
    EXPECT_EQ(log, (Strings{"probe:Began:btn", "btn:Began", "probe:Ended:btn", "btn:Ended", "btn:click"}));

    log.clear();
    button->setPropagateTouchEvents(false);
    harness.tapAt(Vec2(500, 500));
    EXPECT_EQ(log, (Strings{"btn:Began", "btn:Ended", "btn:click"}));
}

}  // namespace
}  // namespace engine::ui::test
