/*
 * Rolls a label's number towards a target and checks the shown text, the rolling state and the
 * recorded tick sounds. The fixture puts one animator into the running scene; roll() starts a run
 * from a given text, and watch() steps frames until it ends. Time advances by stepping the harness
 * at sixty frames a second, so a duration can be checked as a frame count. Tests that retarget a
 * running roll call the animator directly, because roll() would first overwrite the number on the
 * label.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "RewardAnimationTestSupport.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/NumberAnimator.h"
#include "engine/scene/Scene.h"

using commonuitest::RewardAnimationTest;

namespace {

class NumberAnimatorTest : public RewardAnimationTest {
protected:
    NumberAnimatorTest() {
        animator = NumberAnimator::create();
        scene->addChild(animator);
    }

    void roll(const std::string& shown, long long target, float duration, bool sound) {
        // The label is made on the first call and reused, so later calls can loop over cases
        // without stacking labels; bounds must be set before that first call.
        if (label == nullptr) {
            label = addLabel(shown, bounds);
        }
        label->setString(shown);
        animator->animateLabelToNumber(label, bounds, target, duration, sound, 0, "Test");
    }

    // The texts shown frame by frame until the roll is over (at most `limit` frames).
    std::vector<std::string> watch(int limit = 600) {
        std::vector<std::string> texts;
        // isRolling() is read before each step, so the frame that ends the roll still adds its
        // text and back() is the final number. The limit, ten seconds of frames, keeps a roll that
        // never ends from hanging the test.
        for (int frame = 0; frame < limit && animator->isRolling(); ++frame) {
            harness.step();
            texts.push_back(label->getString());
        }
        return texts;
    }

    static double number(const std::string& text) { return CommonModuleUtils::getNumberFromFormattedString(text); }

    NumberAnimator* animator = nullptr;
    engine::ui::BitmapText* label = nullptr;
    engine::Size bounds{2000, 100};
};

}  // namespace

TEST_F(NumberAnimatorTest, ARollUpShowsRisingNumbersWithCommasAndEndsExactlyOnItsTarget) {
    roll("1,000", 5000, 2.0f, true);
    EXPECT_TRUE(animator->isRolling());
    const std::vector<std::string> texts = watch();
    ASSERT_FALSE(texts.empty());
    EXPECT_NEAR(static_cast<double>(texts.size()), 120, 2);  // about two seconds at 60 frames a second
    // "1,000" and "999" match, while "1000" fails because every group after the first needs its
    // comma.
    const std::regex grouped("[0-9]{1,3}(,[0-9]{3})*");
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(std::regex_match(texts[i], grouped)) << texts[i];
        if (i > 0) {
            // Strictly greater is achievable here: 4000 over about 120 frames is some 33 a frame,
            // so no two frames share a number.
            EXPECT_GT(number(texts[i]), number(texts[i - 1])) << i;
        }
    }
    EXPECT_EQ(texts.back(), "5,000");
    EXPECT_FALSE(animator->isRolling());
    // The tick played every 0.06 s while rolling and stopped with the roll.
    const size_t ticks = countSound("fx-bee");
    EXPECT_NEAR(static_cast<double>(ticks), 2.0 / 0.06, 2);
    harness.stepSeconds(1.0);
    EXPECT_EQ(countSound("fx-bee"), ticks);
    EXPECT_EQ(label->getString(), "5,000");
}

TEST_F(NumberAnimatorTest, ARollDownShowsItsTargetAtTheFirstTick) {
    for (float duration : {2.0f, 0.3f, 0.005f}) {  // the last one shorter than a tick
        SCOPED_TRACE(duration);
        roll("5,000", 1000, duration, true);
        harness.step();
        EXPECT_EQ(label->getString(), "1,000");
        EXPECT_FALSE(animator->isRolling());
    }
}

TEST_F(NumberAnimatorTest, AnIdleRollToTheShownNumberSchedulesNothingAndPlaysNothing) {
    roll("3,000", 3000, 2.0f, true);
    EXPECT_FALSE(animator->isRolling());
    // Besides the flag, no action may be left running on the animator.
    EXPECT_EQ(animator->getNumberOfRunningActions(), 0u);
    harness.stepSeconds(0.5);
    EXPECT_EQ(label->getString(), "3,000");
    EXPECT_TRUE(harness.audio().calls().empty());
}

TEST_F(NumberAnimatorTest, ANewRollWhileRollingStartsFromTheShownNumber) {
    roll("0", 10000, 2.0f, false);
    harness.stepSeconds(1.0);
    const double shown = number(label->getString());
    // The roll moves about 83 a frame, so 200 tolerates roughly two frames of drift.
    EXPECT_NEAR(shown, 5000, 200);
    animator->animateLabelToNumber(label, bounds, 20000, 1.0f, false, 0, "Test");
    harness.step();
    // One tick of a sixtieth of a second covers a sixtieth of what is left.
    EXPECT_NEAR(number(label->getString()), shown + (20000 - shown) / 60, 2);
    const std::vector<std::string> texts = watch();
    // A one-second roll takes 60 frames, and one was already stepped above.
    EXPECT_NEAR(static_cast<double>(texts.size()), 59, 2);
    EXPECT_EQ(texts.back(), "20,000");
}

TEST_F(NumberAnimatorTest, ARunningRollGivenTheShownNumberStopsThereWithItsTick) {
    roll("0", 10000, 2.0f, true);
    harness.stepSeconds(0.5);
    const std::string shown = label->getString();
    animator->animateLabelToNumber(label, bounds, static_cast<long long>(number(shown)), 2.0f, true, 0, "Test");
    EXPECT_FALSE(animator->isRolling());
    EXPECT_EQ(label->getString(), shown);
    // Counted after the retarget, so the comparison covers just the second that follows.
    const size_t ticks = countSound("fx-bee");
    harness.stepSeconds(1.0);
    EXPECT_EQ(countSound("fx-bee"), ticks);
    EXPECT_EQ(label->getString(), shown);
}

TEST_F(NumberAnimatorTest, TheTickSoundFollowsTheFlagOfTheLatestRoll) {
    const struct {
        bool first;
        bool second;
        bool ticksAfterSecond;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        roll("0", 100000, 2.0f, c.first);
        harness.stepSeconds(0.5);
        EXPECT_EQ(countSound("fx-bee") > 0, c.first);
        animator->animateLabelToNumber(label, bounds, 200000, 1.0f, c.second, 0, "Test");
        const size_t before = countSound("fx-bee");
        harness.stepSeconds(0.5);
        EXPECT_EQ(countSound("fx-bee") > before, c.ticksAfterSecond);
        // Finishes the roll so that the next case starts idle; clearing the log then lets its
        // first count begin at zero.
        watch();
        harness.audio().clear();
    }
}

TEST_F(NumberAnimatorTest, TheShownNumberShrinksIntoTheBoundsLessTheMargin) {
    bounds = engine::Size(400, 100);
    label = addLabel("0", bounds);
    // Called directly because roll() passes a margin of 0. The margin comes off both sides: 400 -
    // 2 * 20 = 360.
    animator->animateLabelToNumber(label, bounds, 123456789, 0.5f, false, 20, "Test");
    watch();
    EXPECT_EQ(label->getString(), "123,456,789");
    EXPECT_NEAR(label->getBoundingBox().size.width, 360, 0.5);
}

TEST_F(NumberAnimatorTest, AnAnimatorThatGoesStopsRolling) {
    roll("0", 10000, 2.0f, true);
    harness.step(10);
    const std::string shown = label->getString();
    // From here the test reads the label and the audio log, not the animator, which the scene no
    // longer holds.
    animator->removeFromParent();
    const size_t ticks = countSound("fx-bee");
    harness.stepSeconds(1.0);
    EXPECT_EQ(label->getString(), shown);
    EXPECT_EQ(countSound("fx-bee"), ticks);
}
