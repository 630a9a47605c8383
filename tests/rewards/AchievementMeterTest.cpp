/*
 * Runs the achievement meter through the achievements handler on several screen sizes and checks
 * its texts, its bar, and how it hides, shows and flashes. Progress is first counted in the
 * handler and reaches the meter through a separate update, which can be immediate or animated.
 * Time passes only through harness steps, so the tests count frames to look at the meter before,
 * during and after a movement. Whether the player tucked it away is read back from the key-value
 * store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ScreenSizes.h"
#include "RewardsTestSupport.h"
#include "commonui/LocalizationHandler.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/LoadingBar.h"
#include "rewards/AchievementMeter.h"
#include "rewards/AchievementsHandler.h"
#include "../support/AchievementFixtures.h"

namespace {

// "AchievementMeter.csb": "Show" and "Hide" take 20 frames each; a flash idles 2 s (120 frames).
constexpr int kShowFrames = 21;

class AchievementMeterTest : public ::testing::TestWithParam<engine::Size>, public rewardstest::RewardsTest {
protected:
    // The screen size under test goes to the base class first; the scene is started once that base
    // is ready.
    AchievementMeterTest() : RewardsTest(GetParam()) { scene = harness.runScene(); }

    // Asked for anew on each use, because hiding through the handler drops the meter and a later
    // show provides one again; a kept pointer could go stale.
    AchievementMeter* meter() const { return AchievementsHandler::getAchievementMeter(); }
    std::string text(const std::string& name) const {
        return harness.findAs<engine::ui::BitmapText>("**/" + name, meter())->getString();
    }
    bool coinsShown() const { return harness.find("**/txtCoinAmount", meter())->isVisible(); }
    float bar() const { return harness.findAs<engine::ui::LoadingBar>("**/rubyProgressBar", meter())->getPercent(); }
    // A key that was never written reads as false, which means not hidden.
    static bool storedHidden() {
        return engine::KeyValueStore::getInstance()->getBool(AchievementMeter::kHiddenByUserKey, false);
    }
    // The meter of a "Spin master" goal of ten spins paying `reward`, shown on the scene.
    void showMeter(int reward = 1500) {
        // The goal needs ten spins at any level, since its target grows by 0; the reward likewise
        // doesn't grow.
        achievementfixtures::startAchievements(harness.writablePath(),
                                               {{1, "Spin master", "Spin", 10, 0, "Coins", reward, 0}});
        AchievementsHandler::showAchievementMeter(scene);
        harness.step(kShowFrames);
    }

    engine::Scene* scene = nullptr;
};

TEST_P(AchievementMeterTest, ItShowsTheGoalsNameProgressBarAndReward) {
    showMeter();
    ASSERT_NE(meter(), nullptr);
    EXPECT_TRUE(meter()->m_isShown);
    EXPECT_EQ(text("txtDescription"), "SPIN MASTER");
    EXPECT_EQ(text("txtProgress"), "0 of 10");
    AchievementsHandler::updateAchievementProgressByValue(AchievementType::SPIN, 3);
    // Counting spins and refreshing the meter are two calls; the texts are read after this one.
    // False asks for the change without animation.
    AchievementsHandler::updateAchievementMeterProgress({}, false);
    EXPECT_EQ(text("txtProgress"), "3 of 10");
    // 3 of 10 is 30 percent.
    EXPECT_FLOAT_EQ(bar(), 30.0f);
    EXPECT_EQ(text("txtCoinAmount"), "1,500");
    EXPECT_TRUE(coinsShown());

    // The third and fourth values are progress and target, the last is the reward: 10 of 10 reads
    // as completed and fills the bar, and 0 hides the coins.
    meter()->setDisplayData({"Done", 0, 10, 10, 0});
    EXPECT_EQ(text("txtProgress"), LocalizationHandler::getLocalizedValue("ACHIEVEMENT/COMPLETED", 0));
    EXPECT_FLOAT_EQ(bar(), 100.0f);
    EXPECT_FALSE(coinsShown()) << "a goal that pays nothing shows no coins";
    EXPECT_GT(AchievementsHandler::getAchievementMeterSize().width, 0.0f);
}

TEST_P(AchievementMeterTest, AProgressOutsideZeroToTargetBreaksTheMetersRule) {
    showMeter();
    // The nearest values outside the allowed range of 0 to 10, one on each side.
    for (int progress : {-1, 11}) {
        engine::testing::expectViolation([&] { meter()->setDisplayData({"Goal", 0, progress, 10, 0}); },
                                         "Value of progress must be between 0 and target");
    }
}

TEST_P(AchievementMeterTest, ATouchTucksTheMeterAwayAndBringsItBackAndTheChoiceIsStored) {
    showMeter();
    ASSERT_TRUE(harness.tap(harness.find("**/background", meter())));
    harness.step(kShowFrames);
    EXPECT_FALSE(meter()->m_isShown);
    EXPECT_TRUE(storedHidden());
    // The way back is a different node: the background tucks the meter away, this button brings it
    // out.
    ASSERT_TRUE(harness.tap(harness.find("**/btnShowAchievement", meter())));
    harness.step(kShowFrames);
    EXPECT_TRUE(meter()->m_isShown);
    EXPECT_FALSE(storedHidden());

    // Tucked away before a restart: the next meter only flashes, and stays in the scene hidden.
    harness.tap(harness.find("**/background", meter()));
    harness.step(kShowFrames);
    // After this the handler has no meter, which stands in for a restart; the stored choice
    // remains.
    AchievementsHandler::hideAchievementMeter();
    EXPECT_EQ(meter(), nullptr);
    AchievementsHandler::showAchievementMeter(scene);
    // 21 + 120 + 21 frames cover the showing, the two-second idle and the hiding.
    harness.step(kShowFrames + 120 + kShowFrames);
    ASSERT_NE(meter(), nullptr);
    EXPECT_EQ(meter()->getParent(), scene);
    EXPECT_FALSE(meter()->m_isShown);
}

TEST_P(AchievementMeterTest, AFlashShowsIdlesTwoSecondsHidesThenCallsBack) {
    showMeter();
    // Tucked away first, because a flash plays only on a hidden meter.
    harness.tap(harness.find("**/background", meter()));
    harness.step(kShowFrames);
    int calls = 0;
    AchievementsHandler::flashAchievementMeter([&] { ++calls; });
    harness.step(kShowFrames);
    EXPECT_TRUE(meter()->m_isShown);
    // 115 frames stay below the 120 of the idle, so the meter must still be out and the callback
    // still waiting.
    harness.step(115);
    EXPECT_TRUE(meter()->m_isShown) << "still idling";
    EXPECT_EQ(calls, 0);
    // The 5 frames complete the 120 of the idle, and the rest lets the hide finish.
    harness.step(5 + kShowFrames);
    EXPECT_FALSE(meter()->m_isShown);
    EXPECT_EQ(calls, 1);
    // A shown meter is not flashed: the callback comes at once.
    harness.tap(harness.find("**/background", meter()));
    harness.step(kShowFrames);
    AchievementsHandler::flashAchievementMeter([&] { ++calls; });
    // No frame is stepped after the flash, so the callback must have run inside the call itself.
    EXPECT_EQ(calls, 2);
}

TEST_P(AchievementMeterTest, AnAnimatedUpdateHidesFillsAndShowsTheMeterAgain) {
    showMeter();
    AchievementsHandler::updateAchievementProgressByValue(AchievementType::SPIN, 4);
    int calls = 0;
    AchievementsHandler::updateAchievementMeterProgress([&] { ++calls; }, true);
    harness.step(kShowFrames);
    EXPECT_FALSE(meter()->m_isShown);
    // The new text is already in place while the meter is hidden, before it comes out again.
    EXPECT_EQ(text("txtProgress"), "4 of 10");
    harness.step(kShowFrames);
    EXPECT_TRUE(meter()->m_isShown);
    EXPECT_EQ(calls, 1);
    // Data shown on a shown meter for a while, then the callback.
    AchievementsHandler::displayAchievementMeterWithData({"Spin master", 0, 10, 10, 1500}, [&] { ++calls; }, 1.0f);
    // Read without a step in between: on a shown meter the data appears at once.
    EXPECT_EQ(text("txtProgress"), LocalizationHandler::getLocalizedValue("ACHIEVEMENT/COMPLETED", 0));
    // One second is 60 frames: after 55 the callback is still due, after 65 it has come.
    harness.step(55);
    EXPECT_EQ(calls, 1);
    harness.step(10);
    EXPECT_EQ(calls, 2);
}

// Runs the whole suite once for each listed screen size and names the runs after the size.
INSTANTIATE_TEST_SUITE_P(Screens, AchievementMeterTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
