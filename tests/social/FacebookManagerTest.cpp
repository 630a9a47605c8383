/*
 * Checks how the login incentive settings are stored, loaded and applied. A backend answer is only
 * written to the cached file, and the running module keeps its values until the next start reads
 * that file. The tests therefore follow a fixed cycle: write or receive settings, relaunch, start,
 * then ask FacebookHandler for the effective incentive and reward.
 */
#include <gtest/gtest.h>

#include "FacebookTestSupport.h"
#include "engine/services/FileUtils.h"
#include "social/FacebookManager.h"

namespace {

using socialtest::Value;
using socialtest::ValueMap;

class FacebookManagerTest : public socialtest::FacebookTest {
protected:
    static FacebookManager* settings() { return FacebookHandler::getInstance()->getFacebookManager(); }
    // The same path that cachedSettings() writes, so tests can both plant the cached copy and read
    // back what the manager stored.
    static std::string cachedPath() { return engine::FileUtils::getInstance()->getWritablePath() + "FBLogin.plist"; }
};

TEST_F(FacebookManagerTest, ABackendAnswerIsStoredAndAppliesFromTheNextStart) {
    start();
    EXPECT_TRUE(FacebookHandler::isIncentivisedLoginEnabled());  // the shipped default
    EXPECT_EQ(FacebookHandler::getIncentivisedLoginReward(), 25000);

    settings()->parseDataRetrievedSuccess(FacebookManager::kTableName, Value(settingsOf(true, 800)));
    const ValueMap stored = engine::FileUtils::getInstance()->readValueMap(cachedPath());
    ASSERT_EQ(stored, settingsOf(true, 800));
    EXPECT_EQ(FacebookHandler::getIncentivisedLoginReward(), 25000) << "not before the next start";

    relaunch();
    start();
    EXPECT_EQ(FacebookHandler::getIncentivisedLoginReward(), 800);
}

// Neither a table without results nor a plain string may overwrite the good copy from an earlier
// answer.
TEST_F(FacebookManagerTest, AnAnswerWithoutResultsKeepsTheStoredCopy) {
    cachedSettings(settingsOf(true, 800));
    start();
    settings()->parseDataRetrievedSuccess(FacebookManager::kTableName, Value(ValueMap{{"error", Value("nope")}}));
    settings()->parseDataRetrievedSuccess(FacebookManager::kTableName, Value("not a table"));
    EXPECT_EQ(engine::FileUtils::getInstance()->readValueMap(cachedPath()), settingsOf(true, 800));
}

TEST_F(FacebookManagerTest, TheCachedFileDecidesTheIncentiveAndARewardOfNothingIsNoIncentive) {
    // The flag is on but no reward is given, which counts as a reward of 0 and so as no incentive.
    const ValueMap record{{"Incentivised", Value(true)}};
    const struct {
        const char* what;
        ValueMap cached;
        bool incentivised;
        int reward;
    } cases[] = {
        {"incentivised", settingsOf(true, 800), true, 800},
        {"not incentivised", settingsOf(false, 800), false, 0},
        {"reward 0", settingsOf(true, 0), false, 0},
        {"negative reward", settingsOf(true, -5), false, 0},
        {"no reward given", adstest::tableOf({Value(record)}), false, 0},
        {"no record", adstest::tableOf({}), false, 0},
        {"no results: the shipped file", ValueMap{{"rows", Value(1)}}, true, 25000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case plants its file before start(), and the relaunch at the end of the loop lets
        // the next case load its own.
        cachedSettings(c.cached);
        start();
        EXPECT_EQ(FacebookHandler::isIncentivisedLoginEnabled(), c.incentivised);
        EXPECT_EQ(FacebookHandler::getIncentivisedLoginReward(), c.reward);
        relaunch();
    }
}

// Loading a given file directly reports failure and leaves the incentive off with reward 0. The
// fall-back to the shipped 25000, seen in the cases above for a cached file without results, is
// not part of this call.
TEST_F(FacebookManagerTest, AFileWithoutResultsGivesNoIncentive) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "Other.plist";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMap(ValueMap{{"rows", Value(1)}}, path));
    FacebookManager manager;
    EXPECT_FALSE(manager.loadParseLocalConfiguration("Other", path));
    EXPECT_FALSE(manager.isFacebookLoginIncentivised());
    EXPECT_EQ(manager.getFacebookLoginReward(), 0);
}

// The delivered mark overrides the shipped settings, which would otherwise give 25000, and it is
// persistent: after the relaunch nothing sets it again.
TEST_F(FacebookManagerTest, OnceDeliveredTheLoginPaysNothingEvenAfterARestart) {
    start();
    settings()->markIncentiveDelivered();
    EXPECT_TRUE(settings()->isIncentiveDelivered());
    EXPECT_FALSE(FacebookHandler::isIncentivisedLoginEnabled());
    EXPECT_EQ(FacebookHandler::getIncentivisedLoginReward(), 0);
    relaunch();
    start();
    EXPECT_FALSE(FacebookHandler::isIncentivisedLoginEnabled());
    EXPECT_EQ(FacebookHandler::getIncentivisedLoginReward(), 0);
}

}  // namespace
