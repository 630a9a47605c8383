/*
 * Checks a meter's bar frame by frame: the speed of an animated change, the events it sends and
 * when, and what a reset, a destruction or a new target does to a change in flight. The tests
 * build a MeterProgressBar over the fixture's barNode, and most open a MeterEventLog, let
 * harness.step() advance the scheduler and compare the percent shown with the events recorded.
 * Where a value is set just as a starting point, the log is opened after it, so that setup's own
 * updating event stays out. The later tests cover the particle burst and the marker that moves
 * with the fill.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../commonui/PopupTestSupport.h"
#include "MeterTestSupport.h"
#include "engine/particles/QuadParticleSystem.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/testing/ContractAssertions.h"
#include "commonui/ClippingProgressBar.h"
#include "hud/meters/MeterMarker.h"
#include "hud/meters/MeterProgressBar.h"

namespace {

using engine::testing::expectViolation;
using metertest::MeterEventLog;

constexpr const char* kUpdating = MeterEvents::kProgressBarUpdating;
constexpr const char* kUpdated = MeterEvents::kProgressBarUpdated;

// A meter's bar (200 wide at x 100, anchor 0.5) in a content node beside an optional marker.
class MeterProgressBarTest : public commonuitest::PopupTest {
protected:
    // The bar hangs from content, not from the scene itself, so a marker added to content shares
    // its coordinates. It spans x 0 to 200 there, which puts the tip of the fill at twice the
    // percent.
    MeterProgressBarTest() {
        content = engine::Node::create();
        scene->addChild(content);
        barNode = ClippingProgressBar::create();
        barNode->loadTexture("TopBar_barFill.png");
        barNode->setScale9Enabled(true);
        barNode->setContentSize(engine::Size(200, 20));
        barNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        barNode->setPosition(engine::Vec2(100, 40));
        content->addChild(barNode);
    }

    // The bar's "nodeParticleEffects" holder, with its burst when asked for.
    engine::QuadParticleSystem* addEffects(bool withBurst) {
        engine::Node* effects = engine::Node::create();
        effects->setName("nodeParticleEffects");
        barNode->addChild(effects);
        if (!withBurst) {
            return nullptr;
        }
        engine::QuadParticleSystem* burst = engine::QuadParticleSystem::createEmpty();
        burst->setName("meterExplodeParticleEffect");
        // The burst has to be running before init, or the check that init stops it would pass
        // without init doing anything.
        burst->resetSystem();
        effects->addChild(burst);
        return burst;
    }

    // The truncated values the bar shows, one per frame, until the updated event.
    std::vector<int> stepUntilUpdated(MeterEventLog& log, int maxFrames, int* frames) {
        std::vector<int> shown;
        // The count is tested before a step, so the loop ends with the frame that brought the
        // event, and that frame's value is the last one in shown. If the event never comes,
        // *frames ends at maxFrames. If it is already in the log, no step is made and the result
        // is empty.
        for (*frames = 0; *frames < maxFrames && log.count(kUpdated) == 0; ++*frames) {
            harness.step();
            shown.push_back(static_cast<int>(barNode->getPercent()));
        }
        return shown;
    }

    bool animating(const MeterProgressBar& bar) const {
        // The scheduler looks an update up by key and by object. The key must be the one the bar
        // schedules under, or the checks for false would pass whatever the bar did.
        return engine::Director::getInstance()->getScheduler()->isScheduled("processSelectorKey", &bar);
    }

    engine::Node* content = nullptr;
    ClippingProgressBar* barNode = nullptr;
};

TEST_F(MeterProgressBarTest, AnimatedChangesRunAtFiftyPercentASecondAndLandExactlyOnTheTarget) {
    struct Case {
        int from, to;
        int frames;  // frames until the updated event, about |to - from| / 50 seconds at 60 per second
    };
    // 30 percent at 50 a second takes 0.6 s, which is 36 frames; 60 percent downwards takes 1.2 s,
    // which is 72.
    for (const Case& c : {Case{0, 30, 36}, Case{80, 20, 72}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        MeterProgressBar bar;
        bar.init(barNode, "Gauge");
        bar.setProgressValue(c.from);
        MeterEventLog log("Gauge", {kUpdating, kUpdated});
        bar.setProgressValueAnimated(c.to);
        EXPECT_TRUE(bar.needsProcessing());

        int frames = 0;
        const std::vector<int> shown = stepUntilUpdated(log, 200, &frames);
        EXPECT_NEAR(frames, c.frames, 1);  // float steps may leave a sliver for one more frame
        // One frame moves the bar by 50 / 60, about 0.83 percent. The expected value is summed
        // frame by frame so that float rounding builds up as in a stepwise run: from 0 it goes
        // 0.83, 1.67, 2.5, shown as 0, 1, 2.
        const float step = (c.to > c.from ? 50.0f : -50.0f) * (1.0f / 60.0f);
        float expected = static_cast<float>(c.from);
        // The last frame is left out, since it lands on the target and not a full step further.
        // Written as i + 1 < size, the test also holds for an empty list, where size - 1 would
        // wrap around.
        for (size_t i = 0; i + 1 < shown.size(); ++i) {
            expected += step;
            EXPECT_EQ(shown[i], static_cast<int>(expected)) << "frame " << i;
        }
        EXPECT_EQ(shown.back(), c.to);
        EXPECT_FLOAT_EQ(barNode->getPercent(), static_cast<float>(c.to));
        EXPECT_FALSE(animating(bar));
        // One updating event per shown value, then one updated event.
        EXPECT_EQ(log.count(kUpdating), shown.size());
        EXPECT_EQ(log.events.back(), kUpdated);
        EXPECT_EQ(log.count(kUpdated), 1u);
        // Ten more frames would reveal a second updated event from a run that had not really
        // ended.
        harness.step(10);
        EXPECT_EQ(log.count(kUpdated), 1u);
    }
}

TEST_F(MeterProgressBarTest, ANewTargetMidRunKeepsTheSameUpdateWithTheNewSpeed) {
    MeterProgressBar bar;
    bar.init(barNode, "Gauge");
    MeterEventLog log("Gauge", {kUpdated});
    bar.setProgressValueAnimated(60);
    harness.step(24);  // 20 percent on the way up
    EXPECT_NEAR(barNode->getPercent(), 20.0f, 1.0f);
    bar.setProgressValueAnimated(10);
    EXPECT_TRUE(animating(bar));
    // One frame at the new speed takes the bar from about 20 to about 19.2, so the direction has
    // already turned. The frames counted below start after this one.
    harness.step();
    EXPECT_LT(barNode->getPercent(), 20.0f);
    int frames = 0;
    stepUntilUpdated(log, 100, &frames);
    EXPECT_NEAR(frames, 11, 1);  // the last 9 percent at -50 per second
    EXPECT_FLOAT_EQ(barNode->getPercent(), 10.0f);
    EXPECT_EQ(log.count(kUpdated), 1u);
}

TEST_F(MeterProgressBarTest, AnimatingToTheCurrentValueSendsOneUpdatedEventOnTheNextFrame) {
    MeterProgressBar bar;
    bar.init(barNode, "Gauge");
    bar.setProgressValue(40);
    MeterEventLog log("Gauge", {kUpdating, kUpdated});
    // Equal values start no update, yet completion is still reported. The event comes a frame
    // later and not inside the call, so a listener added right after the call still hears it.
    bar.setProgressValueAnimated(40);
    EXPECT_FALSE(animating(bar));
    EXPECT_TRUE(log.events.empty());
    harness.step();
    EXPECT_EQ(log.events, (std::vector<std::string>{kUpdated}));
    harness.step(5);
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(MeterProgressBarTest, ThePendingUpdatedEventDiesWithAResetOrDestroyedBar) {
    MeterEventLog log("Gauge", {kUpdated});
    MeterProgressBar resetBar;
    resetBar.init(barNode, "Gauge");
    // The bar stands at 0 here, so this is the equal-value case: no run, just an updated event
    // waiting for the next frame.
    resetBar.setProgressValueAnimated(0);
    resetBar.reset();
    {
        // The bar is destroyed at the closing brace, before a frame has passed, so its event is
        // still pending at that moment.
        auto destroyed = std::make_unique<MeterProgressBar>();
        destroyed->init(barNode, "Gauge");
        destroyed->setProgressValueAnimated(0);
    }
    harness.step(3);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(MeterProgressBarTest, AnImmediateValueShowsAtOnceWithOneUpdatingEvent) {
    MeterProgressBar bar;
    bar.init(barNode, "Gauge");
    MeterEventLog log("Gauge", {kUpdating, kUpdated});
    bar.setProgressValue(70);
    EXPECT_FLOAT_EQ(barNode->getPercent(), 70.0f);
    EXPECT_FALSE(bar.needsProcessing());
    EXPECT_EQ(log.events, (std::vector<std::string>{kUpdating}));
    harness.step(3);
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(MeterProgressBarTest, NegativeValuesAndChangesDuringARunAreRefused) {
    MeterProgressBar bar;
    bar.init(barNode, "Gauge");
    expectViolation([&] { bar.setProgressValue(-1); }, "Progress value  can not negative");
    expectViolation([&] { bar.setProgressValueAnimated(-1); }, "Progress value  can not be negative");
    // From here a run is in flight, and both an immediate value and another activate are refused
    // until it ends.
    bar.setProgressValueAnimated(50);
    expectViolation([&] { bar.setProgressValue(10); }, "Update can't be scheduled");
    expectViolation([&] { bar.activate(); }, "Update can't be scheduled");
    // Once deactivate has taken the update off the scheduler, the same activate that was refused
    // above is accepted.
    bar.deactivate();
    EXPECT_FALSE(animating(bar));
    bar.activate();
}

TEST_F(MeterProgressBarTest, ResetAndDestructionEndARun) {
    MeterEventLog log("Gauge", {kUpdating, kUpdated});
    MeterProgressBar resetBar;
    resetBar.init(barNode, "Gauge");
    resetBar.setProgressValueAnimated(50);
    resetBar.reset();
    EXPECT_FALSE(animating(resetBar));
    {
        MeterProgressBar destroyed;
        destroyed.init(barNode, "Gauge");
        destroyed.setProgressValueAnimated(50);
    }
    // Both runs were cut before their first frame, so not even an updating event may arrive.
    harness.step(5);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(MeterProgressBarTest, TheBurstIsStoppedWhenBuiltAndStartsOnRequest) {
    engine::QuadParticleSystem* burst = addEffects(true);
    MeterProgressBar bar;
    bar.init(barNode, "Gauge");
    EXPECT_FALSE(burst->isActive());
    bar.startExplosionParticle();
    EXPECT_TRUE(burst->isActive());
}

TEST_F(MeterProgressBarTest, WithoutTheBurstNodeTheBarHasNoBurst) {
    struct Case {
        bool effects;
        size_t crashLines;  // a holder without its burst is a missing node of the scene
    };
    // Without a holder the scene simply has no burst and nothing is logged. The order of the cases
    // matters, because a holder added to barNode stays there for the following rounds.
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.effects);
        const size_t before = crashLogLines().size();
        if (c.effects) {
            addEffects(false);
        }
        MeterProgressBar bar;
        bar.init(barNode, "Gauge");
        // With no burst to start, the call must pass without adding a crash line of its own to the
        // count below.
        bar.startExplosionParticle();
        EXPECT_EQ(crashLogLines().size() - before, c.crashLines);
    }
}

TEST_F(MeterProgressBarTest, TheMarkerFollowsTheTipOfTheFillKeepingItsHeight) {
    engine::Node* markerNode = engine::Node::create();
    markerNode->setPosition(engine::Vec2(-7, 33));
    content->addChild(markerNode);
    MeterProgressBar bar;
    bar.init(barNode, "Gauge");
    MeterMarker marker;
    // Bar and marker are never handed to each other; what they share is barNode and the name
    // "Gauge".
    marker.init(barNode, markerNode, "Gauge");

    bar.setProgressValue(25);
    EXPECT_FLOAT_EQ(markerNode->getPositionX(), 50.0f);  // 100 + 200 × 0.25 − 200 × 0.5
    EXPECT_FLOAT_EQ(markerNode->getPositionY(), 33.0f);
    EXPECT_FLOAT_EQ(marker.calculateMarkerXPosition(), 50.0f);

    // After its reset the marker stays where it was. One that still followed would stand at 100 +
    // 200 × 1 − 200 × 0.5 = 200.
    marker.reset();
    bar.setProgressValue(100);
    EXPECT_FLOAT_EQ(markerNode->getPositionX(), 50.0f);
}

TEST_F(MeterProgressBarTest, AMarkerWithoutANodeRegistersNothing) {
    const size_t before = engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
    MeterMarker marker;
    marker.init(barNode, nullptr, "Gauge");
    // Compared before the bar below is built, so that nothing the bar does can change the count.
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getListenerCount(), before);
    MeterProgressBar bar;
    bar.init(barNode, "Gauge");
    // The bar moves with no marker node behind it, which must pass without harm.
    bar.setProgressValue(25);
}

}  // namespace
