/*
 * Drives a meter's activate button through the scripted events a meter view sends, and checks what
 * the button sends back. Messages are routed by meter name: the fixture's button is set up for
 * "Gauge" and the helpers send under that name. A log of chosen events records the replies, while
 * the widget's flags and the timeline's frame show the visible state. An active state enables the
 * button and plays an animation; a press, a spin start or an inactive state puts it back to frame
 * zero. While hidden, the button ignores these changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MeterTestSupport.h"
#include "engine/editor/Timeline.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/Button.h"
#include "hud/meters/MeterActivateButton.h"

namespace {

using metertest::MeterEventLog;
using metertest::sendMeterEvent;

constexpr const char* kPressed = MeterEvents::kActivateButtonPressed;
constexpr const char* kEnabled = MeterEvents::kActivateButtonEnabled;

class MeterActivateButtonTest : public metertest::MeterSceneTest {
protected:
    MeterActivateButtonTest() {
        buttonNode = find("allContent/nodeActivatorButton");
        // The animation is an action on the node under the node's own tag. A failed cast leaves
        // null, which the first test asserts against.
        timeline = dynamic_cast<engine::Timeline*>(buttonNode->getActionByTag(buttonNode->getTag()));
        activator = dynamic_cast<engine::ui::Button*>(find("allContent/nodeActivatorButton/rootNode/btnActivator"));
        button.init(buttonNode, "Gauge");
    }

    // The scripted events the meter view sends.
    void shown(bool on) { sendMeterEvent("Gauge", MeterEvents::kButtonShownStateChange, on); }
    void active(bool on) { sendMeterEvent("Gauge", MeterEvents::kButtonActiveStateChange, on); }
    void spinStart() { sendMeterEvent("Gauge", MeterEvents::kOnSpinStart); }
    void resetEvent() { sendMeterEvent("Gauge", MeterEvents::kButtonReset); }

    // Both flags have to be on. If they ever disagreed, this and isDisabledOnFrameZero would both
    // be false, so the two are not opposites.
    bool isEnabled() const { return activator->isEnabled() && activator->isTouchEnabled(); }
    bool isDisabledOnFrameZero() const {
        return !activator->isEnabled() && !activator->isTouchEnabled() && !timeline->isPlaying() &&
               timeline->getCurrentFrame() == 0;
    }

    engine::Node* buttonNode = nullptr;
    engine::Timeline* timeline = nullptr;
    engine::ui::Button* activator = nullptr;
    // A member of the derived fixture, so it is destroyed before the base fixture whose nodes it
    // was set up with.
    MeterActivateButton button;
};

TEST_F(MeterActivateButtonTest, AnActiveStateEnablesOnceAndAPressSendsOneEventAndDisables) {
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(buttonNode->isVisible());
    EXPECT_FALSE(isEnabled());
    MeterEventLog log("Gauge", {kPressed, kEnabled});

    active(true);
    EXPECT_TRUE(isEnabled());
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(log.events, (std::vector<std::string>{kEnabled}));
    // The enable animation ends on frame 20, so 30 steps run past it and show that it rests there
    // instead of looping or going back.
    harness.step(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);  // resting on the last frame of "Enable"
    EXPECT_FALSE(timeline->isPlaying());

    active(true);  // already enabled: no replay, no event
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(log.events.size(), 1u);

    harness.tap(activator);
    EXPECT_EQ(log.events, (std::vector<std::string>{kEnabled, kPressed}));
    EXPECT_TRUE(isDisabledOnFrameZero());

    // Calling the handler directly gets past the widget, which is already disabled and would take
    // no tap. The button's own state must therefore reject the second release.
    button.activateBtnPressed(activator, engine::ui::TouchEventType::Ended);  // a second release
    harness.step();
    EXPECT_EQ(log.count(kPressed), 1u);
}

TEST_F(MeterActivateButtonTest, OnlyTheEndOfATouchOnAnActiveEnabledButtonCounts) {
    MeterEventLog log("Gauge", {kPressed});
    // Nothing has made the button active yet, so even a proper release must be dropped.
    button.activateBtnPressed(activator, engine::ui::TouchEventType::Ended);  // not active
    active(true);
    for (auto phase : {engine::ui::TouchEventType::Began, engine::ui::TouchEventType::Moved,
                       engine::ui::TouchEventType::Canceled}) {
        button.activateBtnPressed(activator, phase);
    }
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(isEnabled());
}

TEST_F(MeterActivateButtonTest, ASpinStartDisablesAndOnlyANewActiveStateEnablesAgain) {
    MeterEventLog log("Gauge", {kEnabled});
    active(true);
    // Five steps stop part-way through the 20-frame animation, so the spin start interrupts it
    // while its finish is still pending.
    harness.step(5);
    spinStart();
    EXPECT_TRUE(isDisabledOnFrameZero());
    harness.step(30);
    EXPECT_TRUE(isDisabledOnFrameZero());  // the finished callback was cleared with the pause
    EXPECT_EQ(log.count(kEnabled), 1u);
    // The earlier active state does not come back by itself after a spin. A new one enables again
    // and sends a second enabled event.
    active(true);
    EXPECT_TRUE(isEnabled());
    EXPECT_EQ(log.count(kEnabled), 2u);
    active(false);
    EXPECT_TRUE(isDisabledOnFrameZero());
}

TEST_F(MeterActivateButtonTest, AHiddenButtonIgnoresEnableAndDisableUntilShown) {
    MeterEventLog log("Gauge", {kEnabled});
    active(true);
    harness.step(30);
    shown(false);
    EXPECT_FALSE(buttonNode->isVisible());
    // The spin start is ignored while hidden, so the button keeps its enabled look and rests on
    // the last animation frame.
    spinStart();
    EXPECT_TRUE(isEnabled());  // left as it was
    EXPECT_EQ(timeline->getCurrentFrame(), 20);

    // Had the hidden button followed these two, it would have been disabled and enabled again, and
    // the log would hold a second enabled event.
    active(false);
    active(true);
    EXPECT_EQ(log.count(kEnabled), 1u);
    shown(true);
    EXPECT_TRUE(buttonNode->isVisible());
    // Being shown makes the button listen to changes again, so this spin start does disable it.
    spinStart();
    EXPECT_TRUE(isDisabledOnFrameZero());
}

TEST_F(MeterActivateButtonTest, AfterTheResetEventNothingReachesIt) {
    MeterEventLog log("Gauge", {kEnabled, kPressed});
    resetEvent();
    active(true);
    // After the reset the hide event is ignored too, which is why the node is still visible below.
    shown(false);
    EXPECT_TRUE(buttonNode->isVisible());
    EXPECT_FALSE(isEnabled());
    button.activateBtnPressed(activator, engine::ui::TouchEventType::Ended);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(MeterActivateButtonTest, EventsOfAnotherMeterDoNotReachIt) {
    sendMeterEvent("Dial", MeterEvents::kButtonActiveStateChange, true);
    EXPECT_FALSE(isEnabled());
}

TEST_F(MeterActivateButtonTest, WithoutItsNodeTheMeterHasNoButton) {
    // The count is taken first to show that init with no node registers no listener at all.
    const size_t listeners = engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
    MeterActivateButton absent;
    absent.init(nullptr, "Gauge");
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getListenerCount(), listeners);
    // These calls have no expectation of their own: the test passes if they return without
    // touching the absent node.
    absent.enable();
    absent.disable();
    absent.show();
    absent.hide();
}

TEST_F(MeterActivateButtonTest, ANodeWithoutItsTimelineOrButtonIsAnInvalidScene) {
    engine::Node* bare = engine::Node::create();
    // The tag is set but no action runs under it, so the timeline lookup comes back empty and init
    // stops on its contract.
    bare->setTag(5);
    meterNode->addChild(bare);
    MeterActivateButton withoutTimeline;
    engine::testing::expectViolation([&] { withoutTimeline.init(bare, "Gauge"); }, "m_timeline");

    // The lookup reports the missing button; the meter goes on without one.
    button.reset();
    engine::Node* rootNode = find("allContent/nodeActivatorButton/rootNode");
    // The removal may destroy the widget, so activator must not be used after this line.
    activator->removeFromParent();
    const size_t before = crashLogLines().size();
    const size_t listeners = engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
    MeterActivateButton withoutButton;
    // A missing timeline stops init, but a missing widget costs one log line and nothing more. The
    // unchanged listener count shows that init gave up before it subscribed, and enable() must
    // then do nothing.
    withoutButton.init(buttonNode, "Dial");
    EXPECT_EQ(crashLogLines().size(), before + 1);
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getListenerCount(), listeners);
    EXPECT_NE(rootNode, nullptr);
    withoutButton.enable();
}

}  // namespace
