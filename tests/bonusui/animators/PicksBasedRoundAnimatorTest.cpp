/*
 * Checks that the animator for pick rounds is a pure pass-through. Steps given a completion call
 * it before they return, an empty completion is accepted, and after 40 frames neither the round
 * scene nor the HUD has played anything.
 */
#include <gtest/gtest.h>

#include "RoundScenes.h"
#include "bonusui/animators/PicksBasedRoundAnimator.h"

using namespace round_scenes;

namespace {

TEST(PicksBasedRoundAnimatorTest, PlaysNothingAndCallsEveryStepBackInTheSameCall) {
    RoundStage stage;
    ASSERT_NE(stage.addRound(), nullptr);
    ASSERT_NE(stage.addHud(), nullptr);
    PicksBasedRoundAnimator animator(stage.round, stage.hud);
    int done = 0;
    animator.playBoxPreselectionAnimation([&] { ++done; });
    EXPECT_EQ(done, 1);
    animator.playBoxSelectionAnimation();
    animator.playBoxSelectedAnimation([&] { ++done; });
    EXPECT_EQ(done, 2);
    animator.playBoxPreselectionAnimation(nullptr);
    animator.playBoxSelectedAnimation(nullptr);
    stage.harness.step(40);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(playing(stage.round), "");
    EXPECT_EQ(playing(stage.hud), "");
    EXPECT_EQ(stage.round->getTimeline()->getCurrentFrame(), 0);
}

}  // namespace
