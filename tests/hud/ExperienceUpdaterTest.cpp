/*
 * Drives an ExperienceUpdater over the texts and bars of the top panel and compares the shown
 * level, percentages and bar lengths with expected values. A test builds the updater with a start
 * level and experience and gives it a target through update. It then either steps the harness,
 * which runs the scheduled work frame by frame, or calls process with a time of its own. The
 * expected timings rest on bars that fill 25 % a second at 60 frames a second.
 */
#include <memory>
#include <string>

#include "HudTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/BitmapText.h"
#include "commonui/ClippingProgressBar.h"
#include "hud/topbar/ExperienceUpdater.h"

namespace hudtest {
namespace {

using engine::ui::BitmapText;

// The regular bars of the top-bar scene, driven by an updater of their own (no top bar).
class ExperienceUpdaterTest : public HudTest {
protected:
    // The getters below look their nodes up by name on every call, so the panel must be in the
    // scene before updaterAt is used.
    ExperienceUpdaterTest() { addTopPanel(); }

    // Without limits of its own a test gets the fixture's experience manager, where level n
    // completes at 1000 * (n + 1).
    std::unique_ptr<ExperienceUpdater> updaterAt(int stars, double xp,
                                                 std::shared_ptr<const AbstractExperienceManager> limits = nullptr) {
        return std::make_unique<ExperienceUpdater>(level(), percentBig(), barBig(), percentSmall(), barSmall(), stars,
                                                   xp, limits ? limits : experience);
    }
    BitmapText* level() const { return find<BitmapText>("txtStarsValue"); }
    BitmapText* percentBig() const { return find<BitmapText>("txtRubyProgressPercentageBig"); }
    BitmapText* percentSmall() const { return find<BitmapText>("txtRubyProgressPercentageSmall"); }
    ClippingProgressBar* barBig() const { return find<ClippingProgressBar>("rubyProgressBarBig"); }
    ClippingProgressBar* barSmall() const { return find<ClippingProgressBar>("rubyProgressBarSmall"); }
    // Each bar has an effect of this same name, so the search starts at the given bar and not at
    // the scene.
    engine::ParticleSystem* effectOf(ClippingProgressBar* bar) const {
        return harness.findAs<engine::ParticleSystem>("**/progressBarIncreaseParticleEffect", bar);
    }
};

TEST_F(ExperienceUpdaterTest, ABarFillsToTheLevelRollsOverAndStopsExactlyOnTheTarget) {
    // Level 3 completes at 4000, level 4 at 5000: from 50 % of level 3 to 25 % of level 4.
    auto updater = updaterAt(3, 2000);
    EXPECT_EQ(level()->getString(), "3");
    EXPECT_EQ(percentBig()->getString(), "50%");
    EXPECT_EQ(percentSmall()->getString(), "50%");
    EXPECT_FLOAT_EQ(barBig()->getPercent(), 50);
    EXPECT_FALSE(effectOf(barBig())->isActive());

    updater->update(4, 1250);
    EXPECT_TRUE(updater->isProcessing());
    EXPECT_TRUE(effectOf(barBig())->isActive());
    EXPECT_TRUE(effectOf(barSmall())->isActive());
    int frames = 0;
    // The cap of 200 frames ends the loop if the level never changes; the checks below then fail
    // instead of the test hanging.
    while (updater->getCurrentStarAmount() == 3 && frames < 200) {
        harness.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 1);  // 50 % at 25 % a second
    EXPECT_EQ(level()->getString(), "4");
    EXPECT_EQ(percentBig()->getString(), "0%");
    EXPECT_DOUBLE_EQ(updater->getCurrentRubiesAmount(), 0);

    // The remaining 25 % take one second, or 60 frames: after 59 the step still runs, after 61 it
    // has ended on exactly 1250 with no overshoot from the extra frame.
    harness.step(59);
    EXPECT_TRUE(updater->isProcessing());
    EXPECT_LT(updater->getCurrentRubiesAmount(), 1250);
    harness.step(2);
    EXPECT_FALSE(updater->isProcessing());
    EXPECT_DOUBLE_EQ(updater->getCurrentRubiesAmount(), 1250);
    EXPECT_EQ(percentBig()->getString(), "25%");
    EXPECT_EQ(percentSmall()->getString(), "25%");
    EXPECT_FLOAT_EQ(barSmall()->getPercent(), 25);
    EXPECT_FALSE(effectOf(barBig())->isActive());
    EXPECT_FALSE(effectOf(barSmall())->isActive());
}

TEST_F(ExperienceUpdaterTest, EachEffectRidesOnTheFrontEdgeOfItsBar) {
    auto updater = updaterAt(0, 500);
    for (ClippingProgressBar* bar : {barBig(), barSmall()}) {
        // 500 of 1000 fills half the bar, so its front edge lies at half the total length.
        EXPECT_FLOAT_EQ(effectOf(bar)->getPositionX(), bar->getTotalLength() / 2);
        // The effect is clipped to the bar: it now lies inside the bar's clipping node.
        ASSERT_NE(effectOf(bar)->getParent()->getParent(), nullptr);
        EXPECT_EQ(effectOf(bar)->getParent()->getParent()->getParent(), bar);
    }
}

TEST_F(ExperienceUpdaterTest, AFrameLongerThanTheRestOfTheLevelDropsItsExcess) {
    auto updater = updaterAt(3, 3600);  // 90 %
    // The target lies beyond level 4, so the 0 checked below comes from the roll-over and not from
    // arriving: the 15 % past the limit are not carried into level 4.
    updater->update(5, 0);
    updater->process(1.0f);  // 25 % more: 115 % of level 3
    EXPECT_EQ(updater->getCurrentStarAmount(), 4);
    EXPECT_DOUBLE_EQ(updater->getCurrentRubiesAmount(), 0);
    EXPECT_EQ(percentBig()->getString(), "0%");
}

TEST_F(ExperienceUpdaterTest, PercentagesAreCutToWholeNumbers) {
    auto updater = updaterAt(0, 999);  // 99.9 % of 1000
    EXPECT_EQ(percentBig()->getString(), "99%");
    EXPECT_EQ(percentSmall()->getString(), "99%");
    EXPECT_NEAR(updater->calculateProgressBarPercentage(), 99.9f, 1e-4);
}

TEST_F(ExperienceUpdaterTest, TheShownValuesOrATargetBehindThemScheduleNothing) {
    auto updater = updaterAt(3, 2000);
    updater->update(3, 2000);
    EXPECT_FALSE(updater->isProcessing());
    EXPECT_FALSE(updater->needsProcessing());
    // A target on a lower level is ignored, not run backwards to; the ten frames after it show
    // that nothing moves later either.
    updater->update(2, 500);
    EXPECT_FALSE(updater->isProcessing());
    harness.step(10);
    EXPECT_EQ(level()->getString(), "3");
}

TEST_F(ExperienceUpdaterTest, ARunningStepHeadsForANewTargetWithoutStartingAgain) {
    auto updater = updaterAt(0, 0);
    updater->update(0, 500);
    harness.step(30);  // 12.5 %
    const unsigned resets = effectOf(barBig())->getResetCount();
    // 87.5 % remain up to level 1 and take 3.5 s, so 3.6 s are enough. The unchanged reset count
    // shows that the running effect was kept.
    updater->update(1, 0);
    EXPECT_EQ(effectOf(barBig())->getResetCount(), resets);
    harness.stepSeconds(3.6);
    EXPECT_FALSE(updater->isProcessing());
    EXPECT_EQ(updater->getCurrentStarAmount(), 1);
    EXPECT_DOUBLE_EQ(updater->getCurrentRubiesAmount(), 0);
}

TEST_F(ExperienceUpdaterTest, FrozenTextsKeepWhatTheOwnerWroteWhileBarsAndLevelMove) {
    auto updater = updaterAt(1, 0);
    updater->m_isPercentageTextFrozen = true;
    percentBig()->setString("LEVEL BLAST");
    percentSmall()->setString("XP X2");
    // Level 1 takes 4 s to fill and 300 of 3000 another 0.4 s, so the run ends within the 5 s
    // below.
    updater->update(2, 300);
    harness.stepSeconds(5);
    EXPECT_FALSE(updater->isProcessing());
    EXPECT_EQ(level()->getString(), "2");
    EXPECT_FLOAT_EQ(barBig()->getPercent(), 10);
    EXPECT_EQ(percentBig()->getString(), "LEVEL BLAST");
    EXPECT_EQ(percentSmall()->getString(), "XP X2");

    updater->m_isPercentageTextFrozen = false;
    updater->updateView();
    EXPECT_EQ(percentBig()->getString(), "10%");
}

TEST_F(ExperienceUpdaterTest, AnUpdaterGoneMidStepLeavesNothingScheduled) {
    auto updater = updaterAt(0, 0);
    updater->update(3, 0);
    harness.step(5);
    // Five frames fill about 2 % of level 0, so the updater is destroyed while its step still
    // runs.
    updater.reset();
    harness.step(5);  // the harness fails the test if the step were still registered at the end
    EXPECT_EQ(level()->getString(), "0");
}

// A level whose limit is negative, as no manager should give.
class NegativeLimits : public LinearLimits {
public:
    using LinearLimits::LinearLimits;
    // With 10 points this gives 10 / -1000, or -1 %, which trips the percentage check; 0 points
    // would not give a negative percentage.
    double getXpLimitForStar(int) const override { return -1000; }
};

TEST_F(ExperienceUpdaterTest, ConstructionChecksItsInputsAndThePercentage) {
    expectViolation([&] { updaterAt(-1, 0); }, "Star amount can't be negative");
    expectViolation([&] { updaterAt(0, -1); }, "Rubies amount can't be negative");
    expectViolation([&] { updaterAt(0, 10, std::make_shared<NegativeLimits>(*settings)); },
                    "ProgressBarPercentage amount can't be negative");
    expectViolation([&] { updaterAt(0, 1500); }, "percentage <= 100.0f");
}

}  // namespace
}  // namespace hudtest
