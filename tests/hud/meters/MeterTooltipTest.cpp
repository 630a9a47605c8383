/*
 * Checks the two bubbles of a meter, MeterTooltip and MeterActivateButtonTooltip, on the Gauge
 * scene: their animations, their texts, and what happens when nodes are missing. AnimationLog
 * watches a bubble's timeline from outside. The tests sample it right after show or hide, since
 * the call itself may start a new range, and again after the frames that follow. The names
 * collected are then compared with the order Appear, Idle, Disappear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MeterTestSupport.h"
#include "engine/editor/Timeline.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "hud/meters/MeterActivateButtonTooltip.h"
#include "hud/meters/MeterTooltip.h"

namespace {

using engine::testing::expectViolation;

// The animations a bubble's timeline played, in order, read from the frame ranges it ran.
class AnimationLog {
public:
    explicit AnimationLog(engine::Timeline* timeline) : m_timeline(timeline) {}
    // Call between frames: records the animation that starts on the current range, once per start.
    void sample() {
        // A stopped timeline clears the last start, so the same animation is recorded again if it
        // plays after a stop.
        if (!m_timeline->isPlaying()) {
            m_last = -1;
            return;
        }
        const int start = m_timeline->getStartFrame();
        // The same start frame as before is taken as the same run going on, so a looping "Idle" is
        // recorded once.
        if (start == m_last) {
            return;
        }
        m_last = start;
        // The range is all the timeline shows of what it plays, so the name is found by its start
        // frame. Animations that share a start frame would all be added.
        for (const std::string& name : m_timeline->getAnimationNames()) {
            if (m_timeline->getAnimation(name)->startFrame == start) {
                played.push_back(name);
            }
        }
    }
    std::vector<std::string> played;

private:
    engine::Timeline* m_timeline;
    int m_last = -1;
};

class MeterTooltipTest : public metertest::MeterSceneTest {
protected:
    // Samples after every frame, because an animation a few frames long could begin and end
    // between two distant samples.
    void stepAndSample(AnimationLog& log, int frames) {
        for (int i = 0; i < frames; ++i) {
            harness.step();
            log.sample();
        }
    }
};

TEST_F(MeterTooltipTest, TheMeterBubbleAppearsOnceIdlesThenDisappears) {
    engine::Node* tipNode = find("allContent/nodeMeterTip");
    MeterTooltip tooltip;
    tooltip.init(tipNode);
    // The timeline runs as an action on the bubble's node, under the node's own tag. It is looked
    // up after init here, whereas the button's bubble further down has its timeline before init.
    auto* timeline = dynamic_cast<engine::Timeline*>(tipNode->getActionByTag(tipNode->getTag()));
    ASSERT_NE(timeline, nullptr);
    AnimationLog log(timeline);

    tooltip.hide();  // hidden already: nothing
    log.sample();
    EXPECT_TRUE(log.played.empty());

    tooltip.show();
    log.sample();
    stepAndSample(log, 10);
    tooltip.show();  // shown already: no second "Appear"
    stepAndSample(log, 60);
    EXPECT_EQ(log.played, (std::vector<std::string>{"Appear", "Idle"}));
    EXPECT_TRUE(timeline->isPlaying());  // "Idle" loops
    // The common bubble timeline moves the meter's own bubble: grown in, breathing.
    EXPECT_NEAR(find("allContent/nodeMeterTip/rootNode")->getScaleX(), 1.0f, 0.06f);
    EXPECT_TRUE(tooltip.isShown());

    tooltip.hide();
    log.sample();
    stepAndSample(log, 40);
    // The 40 frames let "Disappear" run out. The second hide then finds the bubble hidden and must
    // not play it again.
    tooltip.hide();
    log.sample();
    EXPECT_EQ(log.played, (std::vector<std::string>{"Appear", "Idle", "Disappear"}));
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FALSE(tooltip.isShown());
    EXPECT_FLOAT_EQ(find("allContent/nodeMeterTip/rootNode")->getScaleX(), 0.0f);
}

TEST_F(MeterTooltipTest, TheSceneTextNamesTheBubblesKey) {
    const MeterTooltip tooltip;
    struct Case {
        std::string sceneText, key;
    };
    // A key counts when "@" is the very first character. "x@GAUGE_TIP" and a plain "GAUGE_TIP"
    // fall back to METER_TOOLTIP just as an empty text does, while a lone "@" names an empty key
    // and gets no fallback.
    for (const Case& c : {Case{"@GAUGE_TIP", "GAUGE_TIP"}, Case{"", "METER_TOOLTIP"}, Case{"GAUGE_TIP", "METER_TOOLTIP"},
                          Case{"x@GAUGE_TIP", "METER_TOOLTIP"}, Case{"@", ""}}) {
        SCOPED_TRACE(c.sceneText);
        EXPECT_EQ(tooltip.getTooltipLocalisationKey(c.sceneText), c.key);
    }
}

TEST_F(MeterTooltipTest, EachBubbleShowsItsText) {
    MeterTooltip meterTip;
    meterTip.init(find("allContent/nodeMeterTip"));
    auto* meterText = dynamic_cast<engine::ui::BitmapText*>(find("allContent/nodeMeterTip/rootNode/txtToolTip"));
    std::string shown = meterText->getString();  // broken into lines that fit the bounds
    // Turning the breaks back into blanks makes the check independent of where the lines were
    // broken.
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown, "Fill the gauge for a prize!");

    MeterActivateButtonTooltip buttonTip;
    buttonTip.init(find("allContent/nodeButtonTip"));
    auto* buttonText = dynamic_cast<engine::ui::BitmapText*>(find("allContent/nodeButtonTip/rootNode/txtActivate"));
    EXPECT_EQ(buttonText->getString(), LocalizationHandler::getLocalizedValue("METER_ACTIVATE_BUTTON_TOOLTIP", 0));
}

TEST_F(MeterTooltipTest, TheButtonBubbleUsesItsOwnTimeline) {
    engine::Node* tipNode = find("allContent/nodeButtonTip");
    auto* timeline = dynamic_cast<engine::Timeline*>(tipNode->getActionByTag(tipNode->getTag()));
    ASSERT_NE(timeline, nullptr);
    MeterActivateButtonTooltip tooltip;
    tooltip.init(tipNode);
    AnimationLog log(timeline);
    tooltip.show();
    log.sample();
    // The bubble needs these frames to get from "Appear" to "Idle"; a hide that came too early
    // would leave "Idle" out of the list.
    stepAndSample(log, 30);
    tooltip.hide();
    log.sample();
    stepAndSample(log, 30);
    EXPECT_EQ(log.played, (std::vector<std::string>{"Appear", "Idle", "Disappear"}));
}

TEST_F(MeterTooltipTest, ABubbleWithoutItsLabelOrBoundsIsReportedAndStillShows) {
    struct Case {
        std::string missing;
    };
    for (const Case& c : {Case{"txtToolTip"}, Case{"txtToolTipBounds"}}) {
        SCOPED_TRACE(c.missing);
        // A new bubble is loaded for each case, since the child removed from it would be missing
        // in the next one too.
        engine::Node* tipNode = engine::SceneLoader::createNode("MeterUI/GaugeMeterTip.csb");
        meterNode->addChild(tipNode);
        harness.find("rootNode/" + c.missing, tipNode)->removeFromParent();
        // Counted after the scene is loaded and just before init, so the one extra line is known
        // to come from init.
        const size_t before = crashLogLines().size();
        MeterTooltip tooltip;
        tooltip.init(tipNode);
        EXPECT_EQ(crashLogLines().size(), before + 1);
        tooltip.show();
        // Being shown does not depend on the text: a bubble without its label or bounds still
        // opens.
        EXPECT_TRUE(tooltip.isShown());
        tipNode->removeFromParent();
    }
}

TEST_F(MeterTooltipTest, ABubbleNeverBuiltDoesNothing) {
    MeterActivateButtonTooltip tooltip;
    // Without init there is no node or timeline to work on, so both calls must return without
    // touching one.
    tooltip.show();
    tooltip.hide();
    EXPECT_FALSE(tooltip.isShown());
}

TEST_F(MeterTooltipTest, ABubbleNeedsItsNodeAndANestedOneItsTimeline) {
    MeterActivateButtonTooltip buttonTip;
    expectViolation([&] { buttonTip.init(nullptr); }, "Activate button tooltip node can not be null");
    MeterTooltip meterTip;
    expectViolation([&] { meterTip.init(nullptr); }, "tooltipNode can not be null");
    engine::Node* bare = engine::Node::create();
    meterNode->addChild(bare);
    // A bare node has no timeline under its tag, so init fails for the button's bubble even though
    // the node itself is valid.
    expectViolation([&] { buttonTip.init(bare); }, "m_timeline");
}

}  // namespace
