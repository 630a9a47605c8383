/*
 * Works out experience limits and gains by hand for both progressions. Settings are built from
 * short JSON texts, and the manager made from them reads its bets and level-up data there, so the
 * settings object has to outlive it. The nonlinear manager scales its limits by a factor per star,
 * the linear one by a number of spins at the maximum bet.
 */
#include <memory>
#include <string>

#include "GameSettingsTestSupport.h"
#include "level/experience/LinearExperienceManager.h"
#include "level/experience/NonlinearExperienceManager.h"

namespace {

// Every star level's maximum bet is 1000.
class ExperienceManagersTest : public GameSettingsTest {
protected:
    // Both bets are available from star 0, which keeps the maximum bet out of the arithmetic.
    std::unique_ptr<GameSettingsManager> settingsWithMaxBet1000(const std::string& progression) {
        SettingsText text;
        text.progression = progression;
        text.validBets = R"({"InitialList": [[500, 0], [1000, 0]]})";
        return managerFor(text.str());
    }
};

TEST_F(ExperienceManagersTest, NonlinearLimitsFollowTheCurve) {
    // With no progression named, the factory falls back to the nonlinear manager.
    auto settings = settingsWithMaxBet1000("");
    auto manager = AbstractExperienceManager::create(*settings);
    ASSERT_NE(dynamic_cast<NonlinearExperienceManager*>(manager.get()), nullptr);
    EXPECT_DOUBLE_EQ(manager->getXpPerCoin(), 1.0 / 5000.0);
    EXPECT_DOUBLE_EQ(manager->getXpPerSpin(1000), 0.2);
    // A ruby's worth of spins at 1000 is 60 XP; the factor jumps from 16.8 to 40 after star 9.
    EXPECT_DOUBLE_EQ(manager->getXpLimitForStar(0), 7200.0);
    EXPECT_NEAR(manager->getXpLimitForStar(1), 432.0, 1e-3);
    EXPECT_NEAR(manager->getXpLimitForStar(9), 1008.0, 1e-3);
    EXPECT_DOUBLE_EQ(manager->getXpLimitForStar(10), 2400.0);
    EXPECT_DOUBLE_EQ(manager->getXpLimitForStar(11), 2640.0);
    expectViolation([&] { manager->getXpLimitForStar(-1); }, "Star amount can't be negative");
}

TEST_F(ExperienceManagersTest, LinearLimitsFollowTheLevelUpSpins) {
    // The text starts with a comma because it is inserted after other members of the settings.
    auto settings = settingsWithMaxBet1000(R"(, "ProgressionMechanic": "Linear", "LevelUpData":
        {"DefaultLevelUpSpinsAtMaxBet": 40, "StarRanges": [{"StarRange": [0, 0], "LevelUpSpinsAtMaxBet": 10}]})");
    auto manager = AbstractExperienceManager::create(*settings);
    ASSERT_NE(dynamic_cast<LinearExperienceManager*>(manager.get()), nullptr);
    EXPECT_DOUBLE_EQ(manager->getXpPerSpin(500), 500.0);
    // Star 0 lies in the range [0, 0]: 10 spins × 1000. Star 1 is in no range and takes the
    // default: 40 × 1000.
    EXPECT_DOUBLE_EQ(manager->getXpLimitForStar(0), 10000.0);
    EXPECT_DOUBLE_EQ(manager->getXpLimitForStar(1), 40000.0);
}

TEST_F(ExperienceManagersTest, LinearLimitGrowsWithTheMaximumBet) {
    SettingsText text;
    text.progression = R"(, "ProgressionMechanic": "Linear", "LevelUpData": {"DefaultLevelUpSpinsAtMaxBet": 40})";
    text.validBets = R"({"InitialList": [[100, 0], [1000, 2]]})";
    auto settings = managerFor(text.str());
    LinearExperienceManager manager(*settings);
    // The 1000 bet opens at star 2, so star 1 is still measured by 100: 40 × 100 = 4000.
    EXPECT_DOUBLE_EQ(manager.getXpLimitForStar(1), 4000.0);
    EXPECT_DOUBLE_EQ(manager.getXpLimitForStar(2), 40000.0);
}

TEST_F(ExperienceManagersTest, RubyXpAndTheMultiplier) {
    auto settings = settingsWithMaxBet1000("");
    NonlinearExperienceManager nonlinear(*settings);
    LinearExperienceManager linear(*settings);
    EXPECT_EQ(linear.getXpMultiplier(), 1);
    EXPECT_EQ(linear.getSpinsPerRuby(), 300);
    EXPECT_DOUBLE_EQ(linear.getXpPerSpin(0), 0.0);
    EXPECT_DOUBLE_EQ(nonlinear.getXpPerSpin(0), 0.0);
    // Linear XP is one per coin: 500 × 300 spins = 150000, and three times that with multiplier 3.
    EXPECT_DOUBLE_EQ(linear.getXpPerRubyToAdd(500), 150000.0);
    EXPECT_DOUBLE_EQ(nonlinear.getXpPerRubyToAdd(1000), 60.0);
    linear.setXPMultiplier(3);
    nonlinear.setXPMultiplier(3);
    EXPECT_DOUBLE_EQ(linear.getXpPerRubyToAdd(500), 450000.0);
    EXPECT_DOUBLE_EQ(nonlinear.getXpPerRubyToAdd(1000), 180.0);
    EXPECT_DOUBLE_EQ(linear.getXpPerSpin(500), 500.0);  // spin XP takes the multiplier in player progress
    expectViolation([&] { linear.setXPMultiplier(0); }, "Invalid xp multipler value");
    // The refused 0 leaves the earlier multiplier in place.
    EXPECT_EQ(linear.getXpMultiplier(), 3);
    expectViolation([&] { linear.getXpPerRubyToAdd(-1); }, "Negative bet amount");
}

}  // namespace
