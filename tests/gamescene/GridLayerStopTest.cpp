/*
 * Checks how a running spin is brought to a halt: the times at which reels are told to stop, the
 * longer waits and the effect that come with tension, and the fast stop that takes over from the
 * regular one. The fixture notes a stop order in the first frame in which a reel's status is no
 * longer Spinning, while landings arrive separately through the stop listener. The two are kept
 * apart because a reel glides on for a while after its order. The crash log serves as a second
 * witness, showing which kind of stop ran and how often.
 */
#include <string>
#include <vector>

#include "GridLayerTestSupport.h"
#include "engine/testing/ContractAssertions.h"

namespace {

using engine::testing::expectViolation;
using gridlayertest::GridLayerTest;

// A stop order is seen only at the end of a frame, so a reading can be up to a frame late; the
// extra half frame leaves room for rounding.
constexpr double kTolerance = 1.5 / 60.0;

// The size check must be fatal, since the loop indexes both lists by the expected size. A fatal
// failure leaves only this helper, and the calling test carries on.
void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t reel = 0; reel < expected.size(); ++reel) {
        EXPECT_NEAR(actual[reel], expected[reel], kTolerance) << "reel " << reel;
    }
}

// --- Ordered stop ---------------------------------------------------------------------------------

TEST_F(GridLayerTest, ReelsAreToldToStopInOrderWithThreeSecondsFromTheTensionReel) {
    struct Case {
        bool tensionLevel;
        int tensionReel;
        std::vector<double> stops;  // after the first-stop delay of 2.0 s
    };
    // Normal steps are 0.5 s, and from the tension reel on a step takes 3 s. With tension from
    // reel 3, reel 2 is told at 1.5, reel 3 at 1.5 + 3 = 4.5 and reel 4 at 4.5 + 3 = 7.5.
    const std::vector<Case> cases = {
        {true, -1, {0.5, 1.0, 1.5, 2.0, 2.5}},
        {true, 3, {0.5, 1.0, 1.5, 4.5, 7.5}},
        // Without "TensionSequence" a near-trigger changes nothing.
        {false, 3, {0.5, 1.0, 1.5, 2.0, 2.5}},
    };
    // Registered once, outside the loop: a further listener per case would count the same end
    // several times.
    listenForEnds();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tensionLevel) + " " + std::to_string(c.tensionReel));
        // The layer of the previous case has to go before a new one is built. The pointer is
        // cleared because the fixture's destructor removes whatever layer it still points to.
        if (gridLayer != nullptr) {
            gridLayer->removeFromParent(true);
            gridLayer = nullptr;
        }
        if (spinner == nullptr) open("level1");
        // The level is opened only once, so its assets are changed directly, and before
        // createGridLayer, because the layer hands the tension flag on while it is being created.
        assets.hasTensionSequence = c.tensionLevel;
        assets.tensionSequenceName = "ReelTension";
        createGridLayer();
        startSpin(c.tensionReel);
        if (c.tensionLevel) {
            ASSERT_EQ(spinner->getTensionDetector().getStartReelPosition(), c.tensionReel);
        }
        stepUntilEnded();
        std::vector<double> expected;
        // The table leaves out the 2.0 s before the sequence begins, so its 4.5 becomes 6.5 s
        // after the start of the spin.
        for (double stop : c.stops) expected.push_back(2.0 + stop);
        expectTimes(stopTimes, expected);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(gridLayer->getGridStatus(), GridStatus::Stopped);
    }
}

TEST_F(GridLayerTest, TheStopSequenceIsLoggedAndEveryReelLandsAfterTheSameTravel) {
    openGrid("level1");
    listenForEnds();
    startSpin();
    stepTo(1.9);
    EXPECT_EQ(gridLayer->getGridStatus(), GridStatus::Spinning);
    // One frame past the delay, so the stop has surely begun. The status changes here, although
    // the first reel is told to stop only at 2.5 s.
    stepTo(2.0 + kFrame);
    EXPECT_EQ(gridLayer->getGridStatus(), GridStatus::Stopping);
    const std::vector<std::string> logged = javaPart->crashLogLines();
    const std::string prefix = "[GE-7742 GE-7825] GridLayer::stopSpin address of m_spinLineStoppingActionSequence: ";
    std::vector<std::string> stopLines;
    for (const std::string& line : logged) {
        // rfind with position 0 tests whether the line starts with the prefix. The lines keep
        // their order in the log, which the indexed checks below depend on.
        if (line.find("StopSpin is called") != std::string::npos || line.rfind(prefix, 0) == 0) stopLines.push_back(line);
    }
    ASSERT_EQ(stopLines.size(), 3u);
    EXPECT_EQ(stopLines[0], "[GE-7742 GE-7825] StopSpin is called from regular stop spin");
    EXPECT_EQ(stopLines[1], prefix + "(nil) before stopAction");
    // The address differs from run to run, so the checks cover only the start of the line, its
    // trailing blank and that the pointer is no longer null.
    EXPECT_EQ(stopLines[2].rfind(prefix, 0), 0u);
    EXPECT_EQ(stopLines[2].back(), ' ') << "the empty note";
    EXPECT_NE(stopLines[2], prefix + "(nil) ");
    stepUntilEnded();
    EXPECT_EQ(crashLinesContaining(" in callback"), 1);
    EXPECT_EQ(crashLinesContaining("[GE-7742 GE-7825] Grid status set to `GridStatus::Stopped`"), 1);

    // Each reel topped its strip up to the same hidden height before the outcome came in, so
    // every reel glided the same distance: the same time from its stop order to its landing.
    std::vector<double> told = stopTimes;
    // Landings are recorded from this second spin on; the first one was needed only for the log.
    stops.clear();
    listenForStops();
    startSpin();
    std::vector<double> landed(lines.size(), -1);
    while (ended == 0 && elapsed - spinStart < 20) {
        const size_t before = stops.size();
        stepTo(elapsed - spinStart + kFrame);
        // Several reels can land within one step, so every new entry gets the time of this frame,
        // stored under its reel index.
        for (size_t i = before; i < stops.size(); ++i) landed[static_cast<size_t>(stops[i])] = elapsed - spinStart;
    }
    for (size_t reel = 1; reel < lines.size(); ++reel) {
        // Compares travel times, not landing times. If reel 0 is told at 2.5 s and lands t seconds
        // later, reel 4, told at 4.5 s, must land at about 4.5 + t.
        EXPECT_NEAR(landed[reel] - stopTimes[reel], landed[0] - stopTimes[0], kTolerance) << "reel " << reel;
    }
}

// --- Tension ---------------------------------------------------------------------------------------

TEST_F(GridLayerTest, TensionShowsOnTheNextReelAsEachReelLandsAndLeavesWithTheLast) {
    openGrid("level1");
    listenForEnds();
    listenForStops();
    startSpin(3);
    engine::Layer* border = gridLayer->getTileBorderAnimationLayer();
    while (stops.size() < 3) stepTo(elapsed - spinStart + kFrame);
    // Reels 0, 1 and 2 have landed, so the effect must now stand over reel 3, which is still
    // moving.
    std::vector<engine::SkeletonNode*> shown = skeletonsIn(border);
    ASSERT_EQ(shown.size(), 1u) << "shown on reel 3 once reel 2 has landed";
    EXPECT_EQ(shown[0]->getJsonFile().find("ReelTension.json") != std::string::npos, true);
    EXPECT_EQ(shown[0]->getPosition(), lines[3]->getReelCenterPosition());
    EXPECT_EQ(shown[0]->getLocalZOrder(), -1);
    ASSERT_NE(shown[0]->getCurrent(), nullptr);
    EXPECT_EQ(shown[0]->getCurrent()->animation, "loop_3");
    EXPECT_TRUE(shown[0]->getCurrent()->loop);
    EXPECT_EQ(countOf(played(), "fx-tension-sequence-start"), 1);
    EXPECT_EQ(countOf(played(), "fx-tension-sequence-finish"), 0);

    while (stops.size() < 4) stepTo(elapsed - spinStart + kFrame);
    shown = skeletonsIn(border);
    // Still a single effect: the one on reel 3 is gone and another stands over reel 4. That makes
    // one finish sound and a second start sound.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getPosition(), lines[4]->getReelCenterPosition());
    EXPECT_EQ(countOf(played(), "fx-tension-sequence-finish"), 1);
    EXPECT_EQ(countOf(played(), "fx-tension-sequence-start"), 2);

    stepUntilEnded();
    // No reel follows the last one, so its landing clears the effect without showing a new one.
    EXPECT_TRUE(skeletonsIn(border).empty());
}

TEST_F(GridLayerTest, ALevelWithoutTensionShowsAndPlaysNothingOfIt) {
    openGrid("level1", false);
    listenForEnds();
    // The outcome still reports tension from reel 3, so it is the level's missing tension sequence
    // alone that keeps the layer empty and the sounds silent.
    startSpin(3);
    stepUntilEnded();
    EXPECT_TRUE(skeletonsIn(gridLayer->getTileBorderAnimationLayer()).empty());
    EXPECT_EQ(countOf(played(), "fx-tension-sequence-start"), 0);
    EXPECT_EQ(countOf(played(), "fx-tension-sequence-finish"), 0);
}

TEST_F(GridLayerTest, ATensionFileWithoutTheReelsLoopIsReportedThenRefused) {
    openGrid("level1");
    // A valid skeleton that has an animation, but not the loop_3 this grid asks for. The name is
    // swapped after the layer was created, so the test relies on the layer reading it when the
    // effect is played.
    const std::string base = writeSkeleton("ShortTension", {"loop_4"});
    assets.tensionSequenceName = base;
    expectViolation([&] { gridLayer->playTensionSequenceOnNextReel(); }, "Animation missing in spine project");
    EXPECT_EQ(javaPart->crashLogLines().back(),
              "Animation with name loop_3 was not found in the animation file " + base);
}

// --- Fast stop -------------------------------------------------------------------------------------

TEST_F(GridLayerTest, AFastStopBeforeTheFirstRegularStopReplacesItAtTheFastDelay) {
    openGrid("level1");
    listenForEnds();
    startSpin();
    stepTo(1.0);
    gridLayer->fastStopAllReels();
    EXPECT_EQ(gridLayer->getGridStatus(), GridStatus::Stopping);
    // The second press must not restart the sequence, which would push the stop times back, nor
    // log a second fast stop.
    gridLayer->fastStopAllReels();  // a second press in the same spin
    stepUntilEnded();
    // Pressed at 1.0 s, the sequence waits 0.001 s and then 0.2 s per reel: 1.0 + 0.001 + 0.2 =
    // 1.201 for reel 0, up to 1.001 + 5 * 0.2 = 2.001 for reel 4.
    expectTimes(stopTimes, {1.201, 1.401, 1.601, 1.801, 2.001});
    EXPECT_EQ(crashLinesContaining("StopSpin is called from regular stop spin"), 0);
    EXPECT_EQ(crashLinesContaining("StopSpin is called from fast stop spin"), 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(GridLayerTest, AFastStopDuringTensionSendsTheRestAtTheFastDelayAndEndsTheTension) {
    openGrid("level1");
    listenForEnds();
    listenForStops();
    startSpin(3);
    stepTo(2.0 + 4.5 + 0.1);  // reel 3 was told to stop, reel 4 waits for its 3 s
    // An entry stays at -1 until its reel is told to stop, so the signs show that reel 3 has its
    // order and reel 4 does not.
    ASSERT_GT(stopTimes[3], 0);
    ASSERT_LT(stopTimes[4], 0);
    ASSERT_EQ(skeletonsIn(gridLayer->getTileBorderAnimationLayer()).size(), 1u);
    const double pressed = elapsed - spinStart;
    const size_t landedBefore = stops.size();
    gridLayer->fastStopAllReels();
    while (stops.size() == landedBefore) stepTo(elapsed - spinStart + kFrame);
    EXPECT_TRUE(skeletonsIn(gridLayer->getTileBorderAnimationLayer()).empty()) << "removed, not replaced";
    stepUntilEnded();
    // Pressed at about 6.6 s, reel 4 gets its order at about 6.8 s instead of the regular 9.5 s.
    EXPECT_NEAR(stopTimes[4], pressed + 0.001 + 0.2, kTolerance);
    EXPECT_TRUE(skeletonsIn(gridLayer->getTileBorderAnimationLayer()).empty());
    EXPECT_EQ(ended, 1);
}

TEST_F(GridLayerTest, AFastStopOnACascadingGridDoesNothing) {
    openGrid("level1", true, true);
    listenForEnds();
    startSpin();
    gridLayer->fastStopAllReels();
    // The press is ignored: the status stays Spinning, and the spin runs on to its own end without
    // a fast stop in the log.
    EXPECT_EQ(gridLayer->getGridStatus(), GridStatus::Spinning);
    stepUntilEnded();
    EXPECT_EQ(crashLinesContaining("StopSpin is called from fast stop spin"), 0);
    EXPECT_EQ(ended, 1);
}

TEST_F(GridLayerTest, StoppingAStoppedGridIsRefusedAndAFastStopLeavesItStopped) {
    openGrid("level1");
    expectViolation([&] { gridLayer->stopSpin(0.25f); },
                    "[GE-7742 GE-7825] stopSpin is called after the spin has already stopped.");
    // 0.25 has an exact binary form, so the six decimals in the logged text are certain.
    EXPECT_EQ(crashLinesContaining("[GE-7742 GE-7825] StopSpin is called after the spin has already stopped. dt = 0.250000"),
              1);
    // Unlike stopSpin, a fast stop on a stopped grid is no violation; it returns and leaves the
    // status as it was.
    gridLayer->fastStopAllReels();
    EXPECT_EQ(gridLayer->getGridStatus(), GridStatus::Stopped);
}

}  // namespace
