/*
 * Holds three round animators to the same contract by building each of them from a table of
 * factories and running the same checks on it. The checks cover the steps that the kinds share:
 * applying the outcome multiplier and applying an opened box. Without a HUD, or once the HUD has
 * left the scene, both steps complete inside the call; with a HUD the multiplier step waits for
 * the HUD's timeline. Each pass builds a new stage, so no timeline or counter carries over from
 * one kind to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../boxes/BoxScenes.h"
#include "RoundScenes.h"
#include "bonusui/animators/PicksBasedRoundAnimator.h"
#include "bonusui/animators/SpinBasedRoundAnimator.h"
#include "bonusui/animators/WheelSpinRoundAnimator.h"
#include "engine/testing/ContractAssertions.h"

using namespace round_scenes;

namespace {

struct Kind {
    const char* name;
    // The arguments are the round scene and the HUD, in that order; the HUD may be null, the round
    // scene may not.
    std::function<std::unique_ptr<IRoundAnimator>(BasicCSBElement*, BonusGameHUD*)> make;
};

// A kind added to this list goes through every test below, and its name labels the failures
// through SCOPED_TRACE.
std::vector<Kind> kinds() {
    return {
        {"picks", [](BasicCSBElement* t, BonusGameHUD* h) { return std::make_unique<PicksBasedRoundAnimator>(t, h); }},
        {"spin", [](BasicCSBElement* t, BonusGameHUD* h) { return std::make_unique<SpinBasedRoundAnimator>(t, h); }},
        {"wheel", [](BasicCSBElement* t, BonusGameHUD* h) { return std::make_unique<WheelSpinRoundAnimator>(t, h); }},
    };
}

class IRoundAnimatorTest : public engine::testing::ContractTest {
protected:
    // An opened box of the round, for the applied step.
    PickableBoxElement* boxOn(RoundStage& stage) {
        // The reward and box scenes must be on disk before create() loads them. A failed create
        // gives null and adds nothing to the scene, so callers assert on the result.
        box_scenes::writeRewardScenes();
        boxAssets.m_csbFile = box_scenes::boxScene().write("AppliedBox.csb");
        PickableBoxElement* box = PickableBoxElement::create(1000, logic, boxAssets, roundAssets);
        if (box != nullptr) stage.scene->addChild(box);
        return box;
    }

    BonusGameBox logic = hud_scenes::coinsBox(1.0f);
    BonusGameBoxAssetsConfig boxAssets;
    BonusGameRoundAssetsConfig roundAssets;
};

TEST_F(IRoundAnimatorTest, WithoutAHudAppliedRewardsAndTheMultiplierFinishAtOnce) {
    // A pick round with an outcome multiplier box and no HUD ("hud_index" -1) ends all the same.
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        RoundStage stage;
        ASSERT_NE(stage.addRound(), nullptr);
        PickableBoxElement* box = boxOn(stage);
        ASSERT_NE(box, nullptr);
        auto animator = kind.make(stage.round, nullptr);
        EXPECT_EQ(animator->getHud(), nullptr);
        int done = 0;
        animator->playApplyMultiplierAnimation([&] { ++done; }, stage.output);
        EXPECT_EQ(done, 1);
        animator->playBoxAppliedAnimation(*box, [&] { ++done; });
        EXPECT_EQ(done, 2);
        // Nothing to call: neither step calls an empty completion.
        animator->playApplyMultiplierAnimation(nullptr, stage.output);
        animator->playBoxAppliedAnimation(*box, nullptr);
        // Sixty frames would bring out a completion that was merely delayed; the count has to stay
        // at the two calls made above.
        stage.harness.step(60);
        EXPECT_EQ(done, 2);
    }
}

TEST_F(IRoundAnimatorTest, WithAHudTheMultiplierFinishesAtTheEndOfTheHudsAnimation) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        RoundStage stage;
        ASSERT_NE(stage.addRound(), nullptr);
        ASSERT_NE(stage.addHud(), nullptr);
        ASSERT_TRUE(stage.hud->hasApplyMultiplierToCoinsAnimation());
        auto animator = kind.make(stage.round, stage.hud);
        int done = 0;
        animator->playApplyMultiplierAnimation([&] { ++done; }, stage.output);
        EXPECT_EQ(playing(stage.hud), BonusGameHUD::kApplyMultiplierAnimation);
        // Runs up to frame 39, one short of the end at 40, where the completion must still be
        // pending. The limit of 100 steps turns a stalled timeline into a failed check instead of
        // an endless loop.
        for (int i = 0; i < 100 && stage.hud->getTimeline()->getCurrentFrame() < kMultiplierEnd - 1; ++i) {
            stage.harness.step();
        }
        EXPECT_EQ(done, 0);
        stage.harness.step();
        EXPECT_EQ(done, 1);
    }
}

TEST_F(IRoundAnimatorTest, AHudThatIsGoneCountsAsNone) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        RoundStage stage;
        ASSERT_NE(stage.addRound(), nullptr);
        ASSERT_NE(stage.addHud(), nullptr);
        PickableBoxElement* box = boxOn(stage);
        ASSERT_NE(box, nullptr);
        auto animator = kind.make(stage.round, stage.hud);
        // The stage's own pointer is not reset by the removal, so from here on the HUD is asked
        // for through the animator and not through stage.hud.
        stage.hud->removeFromParent();
        stage.harness.step();
        EXPECT_EQ(animator->getHud(), nullptr);
        int done = 0;
        animator->playApplyMultiplierAnimation([&] { ++done; }, stage.output);
        animator->playBoxAppliedAnimation(*box, [&] { ++done; });
        EXPECT_EQ(done, 2);
    }
}

TEST_F(IRoundAnimatorTest, EveryKindNeedsARoundScene) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // The null HUD is accepted, as the first test shows, so the violation comes from the
        // target alone.
        engine::testing::expectViolation([&] { kind.make(nullptr, nullptr); }, "'target' cannot be nullptr here");
    }
}

}  // namespace
