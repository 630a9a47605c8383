/*
 * Follows a reel round through its three steps: the glow plays once, its end starts the looping
 * spin, and selecting the box stops the reel on the frame it has reached. The caller links the
 * first two steps by starting the spin from the glow's completion. A scene that has no glow
 * completes that step at once, so the spin starts inside the same call.
 */
#include <gtest/gtest.h>

#include "RoundScenes.h"
#include "bonusui/animators/SpinBasedRoundAnimator.h"

using namespace round_scenes;

namespace {

TEST(SpinBasedRoundAnimatorTest, TheReelStartsAfterTheGlowSpinsInALoopAndRestsWhereItStops) {
    RoundStage stage;
    ASSERT_NE(stage.addRound(), nullptr);
    SpinBasedRoundAnimator animator(stage.round, nullptr);
    int started = 0;
    // As the reel grid does: the glow's end starts the spin.
    animator.playBoxPreselectionAnimation([&] {
        ++started;
        animator.playBoxSelectionAnimation();
    });
    EXPECT_EQ(playing(stage.round), "GlowFx");
    // Nine steps stop short of the glow's last frame, 10; the two after them pass it, and the
    // completion starts the spin.
    stage.harness.step(kGlowEnd - 1);
    EXPECT_EQ(started, 0);
    stage.harness.step(2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(playing(stage.round), "Spinning");
    stage.harness.step(45);  // several laps of "Spinning"
    EXPECT_EQ(playing(stage.round), "Spinning");
    EXPECT_EQ(started, 1);

    int selected = 0;
    animator.playBoxSelectedAnimation([&] { ++selected; });
    EXPECT_EQ(selected, 1);
    // Read right after the stop and compared 20 frames later, which shows that the timeline
    // neither runs on to frame 20 nor jumps back to 11.
    const int frame = stage.round->getTimeline()->getCurrentFrame();
    stage.harness.step(20);
    EXPECT_EQ(playing(stage.round), "");
    EXPECT_EQ(stage.round->getTimeline()->getCurrentFrame(), frame);
    animator.playBoxSelectedAnimation(nullptr);
}

TEST(SpinBasedRoundAnimatorTest, ARoundSceneWithoutTheGlowStartsTheReelAtOnce) {
    RoundStage stage;
    ASSERT_NE(stage.addRound(false), nullptr);
    SpinBasedRoundAnimator animator(stage.round, nullptr);
    int started = 0;
    animator.playBoxPreselectionAnimation([&] {
        ++started;
        animator.playBoxSelectionAnimation();
    });
    EXPECT_EQ(started, 1);
    EXPECT_EQ(playing(stage.round), "Spinning");
    // Thirty frames are about three laps of 11 to 20, so a spin that did not loop would have ended
    // by now.
    stage.harness.step(30);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(playing(stage.round), "Spinning");
    // No completion, no call: the glow plays on its own.
    ASSERT_NE(stage.addRound(true), nullptr);
    // The first animator was built on the scene without a glow, so the new round scene needs an
    // animator of its own.
    SpinBasedRoundAnimator withGlow(stage.round, nullptr);
    withGlow.playBoxPreselectionAnimation(nullptr);
    stage.harness.step(kGlowEnd + 2);
    EXPECT_EQ(playing(stage.round), "");
}

}  // namespace
