/*
 * Checks the whole meter view on a layer: its type and exit point markers, its touches and
 * tooltips, and above all the sequences that run when the value changes, the meter fills or the
 * button is pressed. In the sequence tests a view from build() gets its starting values and is
 * usually shown before a SequenceLog is opened and the change begins. Stepping the harness drives
 * bar, timeline and sounds together, so the frame counts place the checks just before or just
 * after a switch of animation. The appear animation has to be over first, so that what the
 * timeline plays next belongs to the sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MeterViewTestSupport.h"
#include "engine/events/Touch.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "hud/meters/MeterUIImpl.h"

namespace {

using engine::testing::expectViolation;
using meterviewtest::meter;
using meterviewtest::SequenceLog;

constexpr const char* kCompleted = MeterUIImpl::kProgressBarAnimationCompletedEvent;
constexpr const char* kStarted = MeterUIImpl::kActivationStartedEvent;

class MeterUIImplTest : public meterviewtest::MeterViewTest {
protected:
    // The view of the game mode's only meter, built on the layer.
    std::unique_ptr<MeterUIImpl> build(const std::string& name, int start, const std::vector<int>& exitPoints) {
        setMeters({meter(name, start, exitPoints)});
        auto view = std::make_unique<MeterUIImpl>(sounds, gameModes, currentMeter());
        // A failed expectation does not stop the test, so the view is returned even then; the name
        // tells which scene failed.
        EXPECT_TRUE(view->init(layer, config)) << name;
        return view;
    }
    // Shown, with the appear animation over.
    void show(MeterUIImpl& view) {
        // Tests that care about the end of appearing call showMeterUI themselves with a callback
        // that counts. The 25 frames are well over the 10 that OneWay needs to appear.
        view.showMeterUI([] {});
        harness.step(25);
    }
    engine::ui::LoadingBar* bar(const std::string& name, const std::string& barPath = "rootPanel/allContent/") const {
        // The bar lies directly under allContent in some scenes and under progressBarContent in
        // others, hence the path. The result is null when the node found is not a LoadingBar.
        return dynamic_cast<engine::ui::LoadingBar*>(meterPart(name, barPath + "meterProgressBar"));
    }
    // M1's button made active, with the press still to come.
    engine::Node* activeButton(MeterUIImpl& view) {
        // The state is set first and 25 frames follow, so that the caller's tap does not fall in
        // the very frame of the activation.
        view.setMeterButtonActivationState(true);
        harness.step(25);
        return meterPart("M1", "rootPanel/allContent/nodeActivatorButton/rootNode/btnActivator");
    }
};

TEST_F(MeterUIImplTest, AMarkerResetMakesAMeterTwoWayAndATwoWaySceneIsValidated) {
    auto oneWay = build("OneWay", 0, {100});
    EXPECT_EQ(oneWay->getMeterType(), eMeterType::unidirectional);
    auto twoWay = build("TwoWay", 50, {0, 100});
    EXPECT_EQ(twoWay->getMeterType(), eMeterType::bidirectional);
    // Both valid scenes must leave the crash log empty, which is also what lets the check below
    // expect exactly one line.
    EXPECT_TRUE(crashLogLines().empty());

    // Without "markerNoMove" the scene is refused: one crash-report line, then the rule.
    setMeters({meter("TwoWayNoMove", 50, {0, 100})});
    // Built by hand because build() expects init to succeed. Values and exit points are those of
    // TwoWay above, so the refusal comes from the scene.
    MeterUIImpl invalid(sounds, gameModes, currentMeter());
    expectViolation([&] { invalid.init(layer, config); }, "Invalid csb provided for bidirectional meter.");
    EXPECT_EQ(crashLogLines(), (std::vector<std::string>{"Invalid csb provided for bidirectional meter."}));
}

TEST_F(MeterUIImplTest, ExitPointMarkersStandOnlyInsideTheRangeOfAMeterWithSeveralExitPoints) {
    struct Case {
        std::vector<int> exitPoints;
        std::vector<int> marked;
    };
    // The ends 0 and 100 get no marker, while 40 lies inside and gets one. A single exit point
    // gets none even inside the range, as 60 shows.
    for (const Case& c : {Case{{0, 100}, {}}, Case{{40, 100}, {40}}, Case{{60}, {}}}) {
        SCOPED_TRACE(c.exitPoints.front());
        auto view = build("OneWay", 0, c.exitPoints);
        engine::Node* barNode = bar("OneWay", "rootPanel/allContent/progressBarContent/");
        std::vector<engine::Node*> markers;
        for (engine::Node* child : barNode->getChildren()) {
            // Searching backwards from position 0 can match at the start alone, so this is a
            // prefix test. Walking all children also finds a marker that should not be there,
            // which a look-up by name would miss.
            if (child->getName().rfind("exitPointMarker_", 0) == 0) {
                markers.push_back(child);
            }
        }
        // Has to stop here on a mismatch, because markers[0] is read below.
        ASSERT_EQ(markers.size(), c.marked.size());
        if (!c.marked.empty()) {
            // The template is 10 x 16 and the bar's box 20 high: (5, 8 - 0.4 x 20) in the bar's space.
            EXPECT_EQ(markers[0]->getName(), "exitPointMarker_40");
            EXPECT_NEAR(markers[0]->getPositionX(), 5.0f, 1e-4);
            EXPECT_NEAR(markers[0]->getPositionY(), 0.0f, 1e-4);
            EXPECT_EQ(markers[0]->getRotation(), 0.0f);
            EXPECT_EQ(markers[0]->getContentSize().width, 10.0f);
        }
    }
}

TEST_F(MeterUIImplTest, OnABarTurnedUprightTheExitPointMarkersLieAlongItsLength) {
    auto view = build("Vertical", 0, {40, 70, 100});
    engine::Node* first = meterPart("Vertical", "rootPanel/allContent/meterProgressBar/exitPointMarker_40");
    engine::Node* second = meterPart("Vertical", "rootPanel/allContent/meterProgressBar/exitPointMarker_70");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The bar is 300 long: 30 points of the meter are 90 along it, at one height across it.
    EXPECT_NEAR(second->getPositionX() - first->getPositionX(), 90.0f, 1e-3);
    EXPECT_NEAR(second->getPositionY(), first->getPositionY(), 1e-3);
    // 40 percent of 300 is 120. The wide tolerance leaves room for the marker's own offset, which
    // cancels out in the distance between two markers checked above.
    EXPECT_NEAR(first->getPositionX(), 120.0f, 16.0f);
    EXPECT_EQ(first->getRotation(), 90.0f);
}

TEST_F(MeterUIImplTest, AnUprightMeterMakesRoomForTheWheelButtonAndTheRankBadge) {
    struct Case {
        const char* meter;
        float x;
    };
    // Just the upright meter pushes the two widgets aside, by 100 in x. The flat one still has an
    // entry for both, with zero.
    for (const Case& c : {Case{"Vertical", 100.0f}, Case{"OneWay", 0.0f}}) {
        SCOPED_TRACE(c.meter);
        auto view = build(c.meter, 0, {100});
        for (const char* widget : {"bonusWheel", "rankNotify"}) {
            EXPECT_EQ(view->getConfig(widget).x, c.x);
            EXPECT_EQ(view->getConfig(widget).y, 0.0f);
        }
        EXPECT_EQ(view->getConfig("anythingElse").x, 0.0f);
        // Checked after the unknown name was asked for: a look-up that inserted a missing key
        // would make this 3.
        EXPECT_EQ(view->getCurrentConfig().size(), 2u);
    }
}

TEST_F(MeterUIImplTest, ShowingAShownMeterAndHidingAHiddenOneDoNothing) {
    auto view = build("OneWay", 0, {100});
    engine::Timeline* timeline = view->getTimeline();
    int shown = 0;
    view->showMeterUI([&] { ++shown; });
    // This call comes while the first is still appearing. It is ignored together with its
    // callback, so the count ends at 1 and not 2.
    view->showMeterUI([&] { ++shown; });
    EXPECT_EQ(animation(timeline), "meter_Appear");
    // The appear animation ends on the tenth frame: after nine the callback has not run, and one
    // more brings both it and "meter_Idle".
    harness.step(9);
    EXPECT_EQ(shown, 0);
    harness.step();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(animation(timeline), "meter_Idle");
    EXPECT_TRUE(view->isShown());
    harness.step(60);
    EXPECT_EQ(shown, 1);

    view->hideMeterUI();
    // The view counts as hidden from the call on, while "meter_Disappear" is still to run.
    EXPECT_FALSE(view->isShown());
    EXPECT_EQ(animation(timeline), "meter_Disappear");
    harness.step(30);
    // The timeline is at rest by now. A second hide must neither start it again nor move it off
    // this frame.
    const int restingFrame = timeline->getCurrentFrame();
    view->hideMeterUI();
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), restingFrame);
}

TEST_F(MeterUIImplTest, ATouchOnTheMeterShowsItsTooltipAndTheOutOfAreaTestLeavesIt) {
    auto view = build("OneWay", 0, {100});
    // The panel spans (100, 100) to (400, 200) on the screen.
    const engine::Touch inside(1, engine::Vec2(250, 150));
    const engine::Touch outside(2, engine::Vec2(250, 300));
    EXPECT_FALSE(view->isMeterTouched(&outside));
    EXPECT_TRUE(view->isMeterTouched(&inside));
    EXPECT_FALSE(tooltipShown("OneWay")) << "asking does not show it";

    EXPECT_FALSE(view->onScreenMeterAreaTouch(&outside));
    EXPECT_TRUE(view->onScreenMeterAreaTouch(&inside));
    EXPECT_TRUE(tooltipShown("OneWay"));
    // This call answers the other way round: a touch inside gives false and leaves the tooltip
    // open, one outside gives true and closes it.
    EXPECT_FALSE(view->onScreenOutOfMeterAreaTouch(&inside));
    EXPECT_TRUE(tooltipShown("OneWay"));
    EXPECT_TRUE(view->onScreenOutOfMeterAreaTouch(&outside));
    EXPECT_FALSE(tooltipShown("OneWay"));
}

TEST_F(MeterUIImplTest, TheButtonTooltipMakesRoomForTheWheelButtonAndHidesWhileTheWheelSpins) {
    auto view = build("OneWay", 0, {100});
    engine::Node* tip = meterPart("OneWay", "rootPanel/allContent/nodeButtonTip");
    const engine::Vec2 built = tip->getPosition();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();

    engine::Size wheelButton(120, 80);
    dispatcher->dispatchCustomEvent(MeterUIImpl::kBonusWheelButtonShows, &wheelButton);
    // The event carries a pointer to the button's size. The tip moves up by half the height, 80 /
    // 2 = 40, and the width plays no part.
    EXPECT_EQ(tip->getPosition(), built + engine::Vec2(0, 40));
    // The payload tells the two phases apart: null hides the tip, and the pointer to ended sent
    // below shows it again.
    dispatcher->dispatchCustomEvent(MeterUIImpl::kBonusWheelButtonAnimation, nullptr);
    EXPECT_FALSE(tip->isVisible());
    int ended = 1;
    dispatcher->dispatchCustomEvent(MeterUIImpl::kBonusWheelButtonAnimation, &ended);
    EXPECT_TRUE(tip->isVisible());
    dispatcher->dispatchCustomEvent(MeterUIImpl::kBonusWheelButtonHide);
    EXPECT_EQ(tip->getPosition(), built);
    EXPECT_TRUE(tip->isVisible());
}

TEST_F(MeterUIImplTest, AfterResetNoneOfTheMetersEventsReachesTheView) {
    // A meter without sound files is silent anyway, so the silence checked at the end would prove
    // nothing without these.
    lendSounds("OneWay");
    auto view = build("OneWay", 0, {100});
    engine::Node* tip = meterPart("OneWay", "rootPanel/allContent/nodeButtonTip");
    engine::Node* glow = meterPart("OneWay", "rootPanel/allContent/exitPointGlow/glowContainer");
    // Leaves a change in flight, so reset has to end the bar's run as well as cut the view off
    // from the events.
    view->setMeterProgressValueAnimated(50, false);
    view->reset();
    // Sounds are cleared and the log is opened after the reset, so that whatever they hold at the
    // end came later.
    harness.audio().clear();
    SequenceLog log("OneWay");

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* event : {MeterEvents::kActivateButtonPressed, MeterEvents::kActivateButtonEnabled,
                              MeterEvents::kProgressBarUpdating, MeterEvents::kProgressBarUpdated}) {
        dispatcher->dispatchCustomEvent(MeterEventNameProvider::getMeterEventName("OneWay", event));
    }
    engine::Size wheelButton(120, 80);
    dispatcher->dispatchCustomEvent(MeterUIImpl::kBonusWheelButtonShows, &wheelButton);
    dispatcher->dispatchCustomEvent(MeterUIImpl::kBonusWheelButtonAnimation, nullptr);
    // The change to 50 would have needed 60 frames, so twice that would bring out a run that
    // survived.
    harness.step(120);

    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(glow->getPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(view->isShown());
}

// ---- the progress, flash and activation sequences

TEST_F(MeterUIImplTest, TheSameValueEndsTheSequenceOnTheNextFrame) {
    auto view = build("OneWay", 0, {100});
    view->setMeterProgressValue(30);
    show(*view);
    SequenceLog log("OneWay");
    // From 30 to 30 nothing moves, so "markerNoMove" plays. Completion still waits for the next
    // frame and does not come inside the call.
    view->setMeterProgressValueAnimated(30, false);
    EXPECT_EQ(animation(view->getTimeline()), "markerNoMove");
    EXPECT_TRUE(log.events.empty());
    harness.step();
    EXPECT_EQ(animation(view->getTimeline()), "meter_Idle");
    EXPECT_EQ(log.events, (std::vector<std::string>{kCompleted}));
    harness.step(60);
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(MeterUIImplTest, AFullMeterWithItsButtonShownFlashesOnceAndWaitsThenThePressEmptiesIt) {
    auto view = build("M1", 0, {100});
    engine::Timeline* timeline = view->getTimeline();
    view->setMeterProgressValue(40);
    show(*view);
    // With its button shown, the meter stops after a single flash and stays full until the press.
    // The NoButton meter further down goes straight on to emptying.
    view->setActivationButtonShownState(true);
    SequenceLog log("M1");
    harness.audio().clear();

    // 60 points at 50 a second: about 1.2 s of rising marker.
    view->setMeterProgressValueAnimated(100, true);
    EXPECT_EQ(animation(timeline), "markerMoveToDestination1");
    // 60 points take 72 frames. At 70 the marker is still rising in silence; at 74 the flash and
    // its sound have begun.
    harness.step(70);
    EXPECT_EQ(animation(timeline), "markerMoveToDestination1");
    EXPECT_TRUE(soundsPlayed().empty());
    harness.step(4);
    EXPECT_EQ(animation(timeline), "thirdMeterSectionFX_singleFlash");
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"MeeterSystem_SectionFullLight_Sound"}));
    EXPECT_TRUE(log.events.empty());
    // Completion is reported once the flash is over and not when the bar arrives.
    harness.step(30);
    EXPECT_EQ(log.events, (std::vector<std::string>{kCompleted}));
    // Five seconds without a press: the meter must neither empty itself nor report again.
    harness.stepSeconds(5);
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_EQ(bar("M1", "rootPanel/allContent/progressBarContent/")->getPercent(), 100.0f);

    // The player presses the button: start value 0.
    engine::Node* button = activeButton(*view);
    // activeButton lets 25 frames pass, so sounds and events are cleared after it and then hold
    // the results of the press alone.
    harness.audio().clear();
    log.events.clear();
    harness.tap(button);
    // The press is logged as "ANY:M1" at once, before a frame has passed, and the triple flash
    // starts in the same moment.
    EXPECT_EQ(log.events, (std::vector<std::string>{"ANY:M1"}));
    EXPECT_EQ(animation(timeline), "thirdMeterSectionFX_tripleFlash");
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"MeeterSystem_MeterFullLight_Sound"}));
    // By now the triple flash is over and the marker is on its way back, with the empty sound
    // added to the full one.
    harness.step(89);
    EXPECT_EQ(animation(timeline), "markerMoveToDestination2");
    EXPECT_EQ(soundsPlayed(),
              (std::vector<std::string>{"MeeterSystem_MeterFullLight_Sound", "MeeterSystem_MeterEmpty_Sound"}));
    harness.step(118);  // two seconds back to 0
    // 100 points take 120 frames, so at 118 the marker is still moving and nothing but the press
    // is logged. Four more frames finish it.
    EXPECT_EQ(animation(timeline), "markerMoveToDestination2");
    EXPECT_EQ(log.events.size(), 1u);
    harness.step(4);
    EXPECT_EQ(animation(timeline), "meter_Idle");
    // The order is part of the check: the activation is announced after the meter has emptied and
    // completion has been reported.
    EXPECT_EQ(log.events, (std::vector<std::string>{"ANY:M1", kCompleted, kStarted}));
    harness.stepSeconds(3);
    EXPECT_EQ(log.events.size(), 3u);
}

TEST_F(MeterUIImplTest, ATwoWayMeterHighlightsTheEndItReachedThenJumpsBackToItsStart) {
    struct Case {
        int target;
        const char* highlight;
    };
    lendSounds("TwoWay");
    for (const Case& c : {Case{100, "destination2Highlight"}, Case{0, "destination1Highlight"}}) {
        SCOPED_TRACE(c.target);
        auto view = build("TwoWay", 50, {0, 100});
        engine::Timeline* timeline = view->getTimeline();
        // The value the bar returns to after the highlight. M1 above sets none and goes back to 0.
        view->setReachedExitPointStartValue(50);
        view->setMeterProgressValue(50);
        show(*view);
        SequenceLog log("TwoWay");
        harness.audio().clear();

        view->setMeterProgressValueAnimated(c.target, true);
        // Both ends lie 50 points from the start, which is 60 frames, so at 62 the highlight has
        // just begun.
        harness.step(62);
        EXPECT_EQ(animation(timeline), c.highlight);
        EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"MeeterSystem_MeterFullLight_Sound"}));
        harness.step(15);
        EXPECT_EQ(animation(timeline), "markerReset");
        // The bar is back at 50 as soon as "markerReset" plays, with no run down. Completion waits
        // until that animation is over.
        EXPECT_EQ(bar("TwoWay")->getPercent(), 50.0f);
        EXPECT_TRUE(log.events.empty());
        harness.step(10);
        EXPECT_EQ(log.events, (std::vector<std::string>{kCompleted}));
        EXPECT_EQ(soundsPlayed().size(), 1u) << "a two-way meter jumps back without the empty sound";
        harness.stepSeconds(2);
        EXPECT_EQ(log.events.size(), 1u);
    }
}

TEST_F(MeterUIImplTest, AMeterWithoutButtonFlashesAndEmptiesAtOnceAndNeverStartsAnActivation) {
    lendSounds("NoButton");
    auto view = build("NoButton", 10, {100});
    view->setReachedExitPointStartValue(10);
    view->setMeterProgressValue(90);
    show(*view);
    SequenceLog log("NoButton");
    harness.audio().clear();

    view->setMeterProgressValueAnimated(100, true);
    // From 90 to 100 takes 12 frames, so at 14 the flash is on. It is the triple one at once, as
    // there is no press to wait for.
    harness.step(14);
    EXPECT_EQ(animation(view->getTimeline()), "thirdMeterSectionFX_tripleFlash");
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"MeeterSystem_MeterFullLight_Sound"}));
    harness.step(29);
    EXPECT_EQ(animation(view->getTimeline()), "markerMoveToDestination2");
    EXPECT_EQ(soundsPlayed(),
              (std::vector<std::string>{"MeeterSystem_MeterFullLight_Sound", "MeeterSystem_MeterEmpty_Sound"}));
    harness.step(110);  // 90 points back to 10
    // 90 points take 108 frames, so after 110 the bar has arrived at the start value set above.
    EXPECT_EQ(animation(view->getTimeline()), "meter_Idle");
    EXPECT_EQ(bar("NoButton")->getPercent(), 10.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{kCompleted}));
    // Three more seconds would bring out an activation started late; a meter without a button must
    // send completion alone.
    harness.stepSeconds(3);
    EXPECT_EQ(log.events, (std::vector<std::string>{kCompleted}));
}

// A hide stops the bar before it reports its end; the next change must report once, not twice.
TEST_F(MeterUIImplTest, AChangeCutShortByAHideLeavesNoListenerForTheNextOne) {
    auto view = build("OneWay", 0, {100});
    show(*view);
    SequenceLog log("OneWay");
    view->setMeterProgressValueAnimated(80, false);
    // The 80 points would take 96 frames, so the hide after 10 comes long before the bar could
    // report its end.
    harness.step(10);
    view->hideMeterUI();
    harness.stepSeconds(2);
    EXPECT_TRUE(log.events.empty());

    show(*view);
    view->setMeterProgressValueAnimated(50, false);
    // 50 points take a second at most, so two seconds leave time for a second report, should an
    // old listener still be there.
    harness.stepSeconds(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{kCompleted}));
}

TEST_F(MeterUIImplTest, ATwoWayFlashAtItsStartValueIsRefused) {
    auto view = build("TwoWay", 50, {0, 100});
    view->setReachedExitPointStartValue(50);
    view->setMeterProgressValue(50);
    // At 50 the meter has reached neither of its ends, so there is no end to highlight and the
    // call is refused.
    expectViolation([&] { view->playMeterTripleFlashAndEmptyAnimationSequence(); },
                    "Invalid progress value on bidirectional meter flash and empty animation.");
    // 101 lies just above the range of 0 to 100.
    expectViolation([&] { view->setReachedExitPointStartValue(101); }, "Invalid reached exit point start value");
}

TEST_F(MeterUIImplTest, HidingAMeterDuringItsFlashCancelsTheRestOfTheSequence) {
    auto view = build("M1", 0, {100});
    view->setMeterProgressValue(90);
    show(*view);
    view->setActivationButtonShownState(true);
    SequenceLog log("M1");
    view->setMeterProgressValueAnimated(100, true);
    // 10 points take 12 frames, so at 14 the single flash is on. If it were not, the hide below
    // would test something else, hence the assertion that stops the test.
    harness.step(14);
    ASSERT_EQ(animation(view->getTimeline()), "thirdMeterSectionFX_singleFlash");
    view->hideMeterUI();
    EXPECT_EQ(animation(view->getTimeline()), "meter_Disappear");
    // Long enough for the rest of the flash, so a step that survived the hide would show up as a
    // completion.
    harness.stepSeconds(3);
    EXPECT_TRUE(log.events.empty());

    // Shown again and pressed: a hide in the middle of the flash leaves the meter full.
    show(*view);
    engine::Node* button = activeButton(*view);
    harness.tap(button);
    // The triple flash of M1 runs well beyond 30 frames, so the hide comes before the emptying has
    // begun.
    harness.step(30);
    view->hideMeterUI();
    harness.stepSeconds(4);
    // The press was logged before the hide. Neither completion nor start may follow it, and the
    // bar keeps its 100.
    EXPECT_EQ(log.events, (std::vector<std::string>{"ANY:M1"}));
    EXPECT_EQ(bar("M1", "rootPanel/allContent/progressBarContent/")->getPercent(), 100.0f);
}

TEST_F(MeterUIImplTest, TheGlowFollowsTheTruncatedValueUpTheBar) {
    auto view = build("Vertical", 0, {100});
    engine::ui::LoadingBar* barNode = bar("Vertical");
    ASSERT_EQ(barNode->getBoundingBox().size.height, 300.0f);
    // 33.7 is truncated to 33, and 33 percent of the height of 300 is 99. Without truncation the
    // glow would stand at 101.1.
    barNode->setPercent(33.7f);
    // The node is set directly and not through the meter's progress bar, so the updating event is
    // sent by hand.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        MeterEventNameProvider::getMeterEventName("Vertical", MeterEvents::kProgressBarUpdating));
    EXPECT_EQ(meterPart("Vertical", "rootPanel/allContent/exitPointGlow/glowContainer")->getPosition(),
              engine::Vec2(0, 99));
}

TEST_F(MeterUIImplTest, EachMeterSoundsFromItsOwnFolderThoughTheSharedManagerHasTheLastName) {
    setMeters({meter("M1", 0, {100}), meter("OneWay", 0, {100})});
    MeterUIImpl first(sounds, gameModes, currentMeter(0));
    MeterUIImpl second(sounds, gameModes, currentMeter(1));
    ASSERT_TRUE(first.init(layer, config));
    ASSERT_TRUE(second.init(layer, config));
    // Both views were given the same manager, and it now bears the name of the last one built. The
    // first view must still play from M1's folder, which is checked below.
    EXPECT_EQ(sounds.getSoundPath("x"), "MeterSounds/OneWay/x");

    harness.audio().clear();
    first.setMeterProgressValue(50);
    first.playMeterTripleFlashAndEmptyAnimationSequence();
    // Stops the test when nothing was played, because front() on an empty list is undefined.
    ASSERT_FALSE(harness.audio().calls().empty());
    const std::string file = harness.audio().calls().front().file;
    EXPECT_NE(file.find("sfx/MeterSounds/M1/MeeterSystem_MeterFullLight_Sound.ogg"), std::string::npos) << file;
    // The sequence started above is cut and the clock run on while both views, which live on the
    // stack, still exist.
    first.hideMeterUI();
    harness.stepSeconds(3);
}

// Level 2's meter as the game ships it, with the level's coin tiles.
TEST_F(MeterUIImplTest, TheShippedMeterOfLevelTwoBuildsWholeAndItsCoinsFlowWithTheirOwnSound) {
    // Set before build(), which passes config on to init.
    config = MeterConfigData(true, {MeterTileConfig("Coin", "coinFlowParticle", "coinExplosionParticle", {0, 0.5f},
                                                    "Coin_Flow_Sound")});
    auto view = build("M1", 0, {50});
    EXPECT_TRUE(crashLogLines().empty());
    EXPECT_TRUE(harness.softAssertions().empty());
    EXPECT_EQ(view->getMeterType(), eMeterType::unidirectional);
    EXPECT_FALSE(view->isVertical());
    EXPECT_NE(view->getTouchArea(), meterPart("M1", "rootPanel/allContent/progressBarContent/meterProgressBar"));

    show(*view);
    harness.audio().clear();
    bool landed = false;
    // The tile's name "Coin" has to match a MeterTileConfig, as the config of that name supplies
    // the flow sound expected below.
    view->runFlowAnimation({{engine::Vec2(400, 400), "Coin"}}, engine::Size(100, 100), [&] { landed = true; });
    harness.stepSeconds(1.1);
    EXPECT_TRUE(landed);
    ASSERT_FALSE(harness.audio().calls().empty());
    EXPECT_NE(harness.audio().calls().front().file.find("sfx/MeterSounds/M1/Coin_Flow_Sound.ogg"), std::string::npos);
    // landed is captured by reference, so what is left of the flow is run out before the test
    // returns.
    harness.stepSeconds(3);
}

}  // namespace
