/*
 * Checks how the manager treats overlapping posts without any backend. The fixture's uploader only
 * stores each completion callback, so a post stays unanswered until the test calls the stored one,
 * and the number stored is the number of posts let through.
 */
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

// Uploads answered by hand through the upload stand-in.
class LeaderboardPostTest : public ::testing::Test {
protected:
    LeaderboardPostTest() {
        // Set before any test body runs, so every post in these tests ends up in uploads.
        leaderboard->setProgressUploader([this](const LeaderboardManager::PostCallback& done) { uploads.push_back(done); });
    }

    engine::testing::Harness harness;
    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    PlayerProgressManager player{
        settings, AbstractExperienceManager::create(settings),
        std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), true};
    std::unique_ptr<LeaderboardManager> leaderboard = std::make_unique<LeaderboardManager>(player);
    std::vector<LeaderboardManager::PostCallback> uploads;
    std::vector<bool> answers;
};

TEST_F(LeaderboardPostTest, APostWithACallbackWaitingForItsAnswerTurnsLaterPostsAway) {
    leaderboard->postLeaderboardPlayerData([&](bool success) { answers.push_back(success); });
    // This callback adds false whatever it is told, so the single true expected below shows that
    // it is not called.
    leaderboard->postLeaderboardPlayerData([&](bool) { answers.push_back(false); });
    leaderboard->postLeaderboardPlayerData(nullptr);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(leaderboard->isPostOutstanding());

    // The callback is cleared with the first answer, which also ends the waiting state.
    uploads[0](true);
    uploads[0](false);  // a second answer changes nothing
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(leaderboard->isPostOutstanding());

    // Posts without a callback never wait.
    leaderboard->postLeaderboardPlayerData(nullptr);
    leaderboard->postLeaderboardPlayerData(nullptr);
    EXPECT_EQ(uploads.size(), 3u);
    EXPECT_FALSE(leaderboard->isPostOutstanding());
}

TEST_F(LeaderboardPostTest, AnAnswerAfterTheManagerIsGoneReachesNobody) {
    leaderboard->postLeaderboardPlayerData([&](bool success) { answers.push_back(success); });
    leaderboard.reset();
    // The stored completion outlives the manager, so it has to cope with the manager being gone
    // and drop the answer.
    uploads[0](true);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
