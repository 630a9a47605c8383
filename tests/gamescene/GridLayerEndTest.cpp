/*
 * Plays whole spins on a real grid layer and checks when the spin counts as over: at the last
 * landing, after a bounce, after a nudge, at the end of a cascade, or once a hanging reel has been
 * completed by force. A test opens a level, registers the listeners it needs, starts the spin and
 * then steps time frame by frame. The listeners fill counters and lists in the fixture, and
 * startSpin resets the end count and the stop times but leaves the list of landings alone. Reels
 * are held up by pausing their spin line, which leaves the rest of the grid running.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "GridLayerTestSupport.h"
#include "engine/editor/Timeline.h"
#include "engine/testing/ContractAssertions.h"
#include "spin/grid/ReelNudgeDirection.h"

namespace {

using engine::testing::expectViolation;
using gridlayertest::GridLayerTest;

// One and a half frames, 0.025 s. Times are read once per frame, so two readings of the same
// moment can lie a whole frame (about 0.0167 s) apart.
constexpr double kTolerance = 1.5 / 60.0;

bool nudges(const Spinner& spinner) {
    const auto& directions = spinner.getReelNudgeDirections();
    return std::any_of(directions.begin(), directions.end(),
                       [](ReelNudgeDirection direction) { return direction != ReelNudgeDirection::None; });
}

// --- End of the spin -------------------------------------------------------------------------------

TEST_F(GridLayerTest, TheSpinEndsWhenTheLastReelLandsOrAfterItsSymbolsBounce) {
    struct Case {
        ProgrammaticAnimationId reelStop;
        double afterLastLanding;
    };
    openGrid("level1");
    listenForEnds();
    listenForStops();
    // Without a stop animation the end is due with the last landing; with Scale it is due 0.4 s
    // later.
    for (const Case& c : {Case{ProgrammaticAnimationId::None, 0.0}, Case{ProgrammaticAnimationId::Scale, 0.4}}) {
        SCOPED_TRACE(c.afterLastLanding);
        SlotTileView view;
        view.programmaticReelStopAnimationId = c.reelStop;
        setAllViews(view);
        // startSpin does not empty this list. Left alone, the second case would begin with five
        // landings and finish with ten, and the size check below would fail.
        stops.clear();
        startSpin();
        double lastLanding = -1;
        // One frame per pass, so a landing can be pinned to its frame. The 20 s cap keeps a spin
        // that never ends from looping for ever; the checks after the loop then fail.
        while (ended == 0 && elapsed - spinStart < 20) {
            const size_t before = stops.size();
            stepTo(elapsed - spinStart + kFrame);
            if (stops.size() > before) {
                // The last reel is left out because its landing and the end may fall into the same
                // step.
                if (stops.size() < lines.size()) {
                    EXPECT_EQ(ended, 0) << "not before the last reel's step";
                }
                lastLanding = elapsed - spinStart;
            }
        }
        ASSERT_EQ(stops.size(), lines.size());
        EXPECT_EQ(ended, 1);
        // The listener notes endTime during a step, before elapsed moves on, while lastLanding is
        // read after it. When both happen in one step the difference is about -0.0167 instead of
        // 0, which the tolerance covers.
        EXPECT_NEAR(endTime - lastLanding, c.afterLastLanding, kTolerance);
        EXPECT_EQ(gridLayer->getGridStatus(), GridStatus::Stopped);
        // One more second of frames would bring out a second end event.
        stepTo(endTime + 1.0);
        EXPECT_EQ(ended, 1) << "once";
    }
    EXPECT_EQ(crashLinesContaining("[GE-7742 GE-7825] Grid status set to `GridStatus::Stopped`"), 2);
}

TEST_F(GridLayerTest, ANudgingReelMovesOneRowBeforeTheSpinEnds) {
    openGrid("level3");
    listenForEnds();
    listenForStops();
    SoundsBank bank;
    bank.reelSoundNames.reelStop = "Reel_Stop";
    bank.reelSoundNames.reelNudge = "fx-bee";
    soundEngine.applySoundBank(bank);
    int spins = 0;
    // Draws outcomes without starting the grid until one nudges, at most 500 of them: the counter
    // goes up after a draw without a nudge, and the loop stops when it reaches 500.
    do {
        spin();
    } while (!nudges(*spinner) && ++spins < 500);
    ASSERT_TRUE(nudges(*spinner)) << "some seeded outcome nudges";
    // Passing false keeps the outcome found above; a fresh draw here would most likely replace it
    // with one that does not nudge.
    startSpin(-1, false);
    while (stops.size() < lines.size()) stepTo(elapsed - spinStart + kFrame);
    const double lastLanding = elapsed - spinStart;
    EXPECT_EQ(ended, 0);
    stepUntilEnded();
    // The end is due 0.251 s after the last landing, so the nudge has to fit in between.
    EXPECT_NEAR(endTime - lastLanding, 0.001 + 0.25, kTolerance);
    EXPECT_EQ(countOf(played(), "fx-bee"), 1);
}

TEST_F(GridLayerTest, TheNudgeSequenceNeedsANudgingReel) {
    openGrid("level1");
    expectViolation([&] { gridLayer->getReelNudgeAction(); }, "rellNudgeActions shouldn't be empty");
}

TEST_F(GridLayerTest, ACascadingGridStartsItsReelsOneDelayApartAndSpinsUntilItsEnd) {
    openGrid("level1", true, true);
    listenForEnds();
    listenForStops();
    // The item counts before the spin serve as a baseline: a reel is taken as started in the first
    // frame in which its count differs.
    std::vector<size_t> sizes;
    for (const SpinLine* line : lines) sizes.push_back(line->getSpinItems().size());
    startSpin();
    std::vector<double> started(lines.size(), -1);
    while (ended == 0 && elapsed - spinStart < 20) {
        stepTo(elapsed - spinStart + kFrame);
        for (size_t reel = 0; reel < lines.size(); ++reel) {
            if (started[reel] < 0 && lines[reel]->getSpinItems().size() != sizes[reel]) {
                started[reel] = elapsed - spinStart;
            }
        }
        // On a cascading grid the status has to go from Spinning to Stopped without passing
        // through Stopping, so it is checked in every frame before the end.
        if (ended == 0) {
            ASSERT_EQ(gridLayer->getGridStatus(), GridStatus::Spinning);
        }
    }
    EXPECT_EQ(ended, 1);
    for (size_t reel = 1; reel < lines.size(); ++reel) {
        // Measured from reel 0, so a delay common to all reels drops out. Reel 3, for example,
        // must start 6.0 s after reel 0. A reel that never started keeps -1 and fails.
        EXPECT_NEAR(started[reel] - started[0], 2.0 * static_cast<double>(reel), kTolerance) << "reel " << reel;
    }
    EXPECT_EQ(gridLayer->getGridStatus(), GridStatus::Stopped);
}

// --- A reel that lands out of order, or never -------------------------------------------------------

TEST_F(GridLayerTest, AReelLandingOutOfOrderPlaysItsOwnStopAnimation) {
    openGrid("level1");
    listenForEnds();
    listenForStops();
    startSpin();
    // Holding reel 1 makes reel 2 the second to land, so landing order and reel index no longer
    // agree.
    lines[1]->pause();
    EXPECT_EQ(stepUntilLanding(), 0);
    EXPECT_EQ(stepUntilLanding(), 2);
    const auto& timelines = reelAnimations.getReelStopActionTimelines();
    // The timeline has to be picked by reel index. Picked by the number of reels already landed,
    // it would be timeline 1 that plays here.
    EXPECT_TRUE(timelines[2]->isPlaying());
    EXPECT_FALSE(timelines[1]->isPlaying());
    lines[1]->resume();
    stepUntilEnded();
}

TEST_F(GridLayerTest, AReelThatNeverLandsIsCompletedOnItsOutcomeFiveSecondsAfterItsStop) {
    openGrid("level1");
    listenForEnds();
    startSpin();
    lines[2]->pause();
    // Reel 2 is told to stop at 2.0 + 1.5 = 3.5 s, so its five seconds run out at 8.5 s. This
    // steps to 8.4 s, just before that.
    stepTo(2.0 + 1.5 + 4.9);
    EXPECT_EQ(gridLayer->getGridStatus(), GridStatus::Stopping);
    EXPECT_TRUE(nonFatalErrors().empty());
    stepUntilEnded();
    EXPECT_NEAR(endTime - stopTimes[2], 5.0, kTolerance);
    EXPECT_EQ(ended, 1);
    const auto errors = nonFatalErrors();
    ASSERT_EQ(errors.size(), 1u);
    const engine::ValueMap& error = errors[0].params.asValueMap();
    EXPECT_EQ(error.at("domain").asString(),
              "GE-7796, GE-7535, GE-6782 App is stuck in the level scene player can not spin");
    EXPECT_NE(error.at("message").asString().find("No event dispatched for '2' reel.\n"), std::string::npos);
    // The completed reel must show the tiles of the outcome, at the same heights as reel 0, which
    // landed by itself.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const SpinItem* item = lines[2]->getSpinItemByRow(row);
        EXPECT_EQ(item->getTile(), simulationGrid().getSimulationTileBySlotGridPosition(TilePosition(2, row)).getTile());
        EXPECT_FLOAT_EQ(item->getPositionY(), lines[0]->getSpinItemByRow(row)->getPositionY());
    }
    // Released only after the end, the reel may now finish its own movement, and that must not end
    // the spin again.
    lines[2]->resume();
    stepTo(endTime + 1.0);
    EXPECT_EQ(ended, 1) << "the held-up landing never comes twice";
}

TEST_F(GridLayerTest, TheFiveHundredthPressWhileAReelHangsSendsTheDiagnostics) {
    openGrid("level1");
    listenForEnds();
    listenForStops();
    startSpin();
    lines[2]->pause();
    while (stops.size() < 4) stepTo(elapsed - spinStart + kFrame);
    // No frame passes between the presses, so the forced completion after five seconds cannot step
    // in. 499 presses stay one short of the report.
    for (int press = 0; press < 499; ++press) gridLayer->postLogIfNoSpin();
    EXPECT_TRUE(nonFatalErrors().empty());
    EXPECT_EQ(gridLayer->getNoSpinCounter(), 499);
    gridLayer->postLogIfNoSpin();
    const auto errors = nonFatalErrors();
    ASSERT_EQ(errors.size(), 1u);
    const engine::ValueMap& error = errors[0].params.asValueMap();
    // Reels 0, 1, 3 and 4 have landed, hence the count of 4. The reel named in the other lines is
    // a zero-based index.
    const std::string log =
        "SPINLINE_STOPPED_EVENT didn't called for all Spin Lines, stopped Spin Lines Count: '4'.\n"
        "No complete stop function call for '2' reel.\n"
        "No event dispatched for '2' reel.\n"
        "Spin items of '2' reel reached to destination points, but Event didn't called.\n";
    EXPECT_EQ(error.at("message").asString(), log);
    EXPECT_EQ(error.at("domain").asString(),
              "GE-7796, GE-7535, GE-6782 App is stuck in the level scene player can not spin");
    EXPECT_EQ(error.at("errorCode").asString(), "0");
    EXPECT_EQ(javaPart->crashLogLines().back(), log);
    // Sending the report sets the counter back to 0, so the next press counts as 1 and a further
    // report needs another 500.
    EXPECT_EQ(gridLayer->getNoSpinCounter(), 0);
    gridLayer->postLogIfNoSpin();
    EXPECT_EQ(gridLayer->getNoSpinCounter(), 1);
    lines[2]->resume();
    stepUntilEnded();
}

TEST_F(GridLayerTest, PressesCountOnlyWhileTheGridHangsInStopping) {
    openGrid("level1");
    gridLayer->postLogIfNoSpin();
    EXPECT_EQ(gridLayer->getNoSpinCounter(), 0);
    listenForEnds();
    startSpin();
    // At 1.0 s the first stop, due at 2.0 s, is still ahead, so the grid is spinning and not yet
    // stopping.
    stepTo(1.0);
    gridLayer->postLogIfNoSpin();
    EXPECT_EQ(gridLayer->getNoSpinCounter(), 0) << "spinning";
    stepUntilEnded();
}

}  // namespace
