#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../spin/support/BundledSettingsPath.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "social/LeaderboardManager.h"

namespace {

class LeaderboardManagerTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    PlayerProgressManager player{
        settings, AbstractExperienceManager::create(settings),
        std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), true};
    LeaderboardManager leaderboard{player};
};

TEST_F(LeaderboardManagerTest, EachForegroundStayCountsOneStoredSessionAndEachBackgroundAfterItOnePost) {
    leaderboard.onEnterBackground();  // no stay began: nothing
    EXPECT_EQ(leaderboard.getPostCount(), 0);

    leaderboard.onEnterForeground();
    leaderboard.onEnterForeground();
    EXPECT_EQ(player.m_playerData.totalSessions, 1u);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getString(PlayerProgressManager::kTotalSessionsKey), "1");

    leaderboard.onEnterBackground();
    leaderboard.onEnterBackground();
    EXPECT_EQ(leaderboard.getPostCount(), 1);

    leaderboard.onEnterForeground();
    EXPECT_EQ(player.m_playerData.totalSessions, 2u);
}

// No backend client yet: a post reaches no server, so its callback hears a failure at once.
TEST_F(LeaderboardManagerTest, APostReportsItsFailureToItsCallback) {
    std::vector<bool> answers;
    leaderboard.postLeaderboardPlayerData([&](bool success) { answers.push_back(success); });
    leaderboard.postLeaderboardPlayerData(nullptr);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(leaderboard.getPostCount(), 2);
}

}  // namespace
