/*
 * Checks how the wheel animator drives two timelines at once, the round scene's and the HUD's.
 * While the wheel turns, "Spinning" and "Idle" both loop; selecting the box replaces them with
 * "BoxSelected" and "RewardsUpdated", which play once. The completion runs between those two
 * starts, and without a HUD the round scene goes through its part alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "RoundScenes.h"
#include "bonusui/animators/WheelSpinRoundAnimator.h"

using namespace round_scenes;

namespace {

TEST(WheelSpinRoundAnimatorTest, WhileTheWheelTurnsTheRoundSpinsAndTheHudIdles) {
    RoundStage stage;
    ASSERT_NE(stage.addRound(), nullptr);
    ASSERT_NE(stage.addHud(), nullptr);
    WheelSpinRoundAnimator animator(stage.round, stage.hud);
    int done = 0;
    animator.playBoxPreselectionAnimation([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(playing(stage.round), "");  // no glow on a wheel
    animator.playBoxSelectionAnimation();
    // Neither range is longer than 11 frames, so after 35 steps both animations can still be
    // playing only if they loop.
    stage.harness.step(35);
    EXPECT_EQ(playing(stage.round), "Spinning");
    EXPECT_EQ(playing(stage.hud), "Idle");
}

TEST(WheelSpinRoundAnimatorTest, TheBoxOpensInTheCallThatStartsBoxSelectedThenTheHudUpdates) {
    RoundStage stage;
    ASSERT_NE(stage.addRound(), nullptr);
    ASSERT_NE(stage.addHud(), nullptr);
    WheelSpinRoundAnimator animator(stage.round, stage.hud);
    animator.playBoxSelectionAnimation();
    stage.harness.step(5);

    // The names are taken inside the completion because the order shows only there: the round has
    // already changed to "BoxSelected" while the HUD is still on "Idle". Once the call returns,
    // the HUD is on "RewardsUpdated".
    std::string roundAtDone;
    std::string hudAtDone;
    int done = 0;
    animator.playBoxSelectedAnimation([&] {
        ++done;
        roundAtDone = playing(stage.round);
        hudAtDone = playing(stage.hud);
    });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(roundAtDone, "BoxSelected");
    EXPECT_EQ(hudAtDone, "Idle");
    EXPECT_EQ(playing(stage.hud), "RewardsUpdated");
    // Fifteen steps outlast both 21 to 30 and 11 to 20, so both timelines must be at rest.
    stage.harness.step(15);
    EXPECT_EQ(playing(stage.round), "");  // played once
    EXPECT_EQ(playing(stage.hud), "");
    EXPECT_EQ(done, 1);
}

TEST(WheelSpinRoundAnimatorTest, WithoutAHudOnlyTheRoundScenePlays) {
    RoundStage stage;
    ASSERT_NE(stage.addRound(), nullptr);
    WheelSpinRoundAnimator animator(stage.round, nullptr);
    animator.playBoxSelectionAnimation();
    EXPECT_EQ(playing(stage.round), "Spinning");
    int done = 0;
    animator.playBoxSelectedAnimation([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(playing(stage.round), "BoxSelected");
    animator.playBoxSelectedAnimation(nullptr);
}

}  // namespace
