/*
 * Checks when a LeaderboardManager counts sessions and uploads the player's progress, and what its
 * callbacks hear, with a fake backend recording the requests. The fixture gives the player known
 * values, each test initialises LeaderboardHandler for a device, and deliver() completes pending
 * requests before their effects are asserted. What was sent is read back from the recorded calls,
 * so the tests do not rely on the manager's own report alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../spin/support/BundledSettingsPath.h"
#include "LeaderboardBackend.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/settings/GameSettingsManager.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "social/LeaderboardHandler.h"
#include "social/LeaderboardManager.h"

namespace {

using leaderboard_test::BackendCall;
using leaderboard_test::FakeBackend;

class LeaderboardManagerTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the manager already exists when these values
    // are set. The upload test finds them in the request body, which means they are read at upload
    // time.
    LeaderboardManagerTest() {
        platform::JavaPart::install(std::make_shared<platform::RecordingJavaPart>());
        player.m_playerData.credits = 5000;
        player.m_playerData.stars = 4;
        player.m_playerData.gems = 12;
        player.m_playerData.totalSpins = 30;
        player.m_playerData.purchases = {"coins_small"};
    }
    // The handler is destroyed here while the backend and the manager still exist, since members
    // go only after this body. Both it and the installed JavaPart are shared state that would
    // reach the next test.
    ~LeaderboardManagerTest() override {
        LeaderboardHandler::destroyInstance();
        platform::JavaPart::install(nullptr);
    }
    // A failed ASSERT leaves only this helper: the calling test is marked failed but runs on.
    void deliver() { ASSERT_TRUE(backend.deliverAll(harness)); }
    std::vector<BackendCall> uploads() const {
        std::vector<BackendCall> out;
        for (const auto& call : backend.calls()) {
            if (call.method == "POST" || call.method == "PUT") {
                out.push_back(call);
            }
        }
        return out;
    }

    engine::testing::Harness harness;
    FakeBackend backend;
    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    PlayerProgressManager player{
        settings, AbstractExperienceManager::create(settings),
        std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), true};
    // Held by pointer so that a test can destroy the manager while a request is still pending.
    std::unique_ptr<LeaderboardManager> leaderboard = std::make_unique<LeaderboardManager>(player);
    std::vector<bool> answers;
};

TEST_F(LeaderboardManagerTest, EachForegroundStayCountsOneStoredSessionAndEachBackgroundAfterItOneUpload) {
    LeaderboardHandler::initialize("device-1");
    deliver();
    leaderboard->onEnterBackground();  // no stay began: nothing
    EXPECT_EQ(leaderboard->getPostCount(), 0);

    leaderboard->onEnterForeground();
    // A second foreground without a background between belongs to the same stay, so the count
    // stays at 1.
    leaderboard->onEnterForeground();
    EXPECT_EQ(player.m_playerData.totalSessions, 1u);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getString(PlayerProgressManager::kTotalSessionsKey), "1");

    leaderboard->onEnterBackground();
    leaderboard->onEnterBackground();
    deliver();
    const auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "classes/Leaderboard");
    // The player's progress, as the backend receives it.
    const std::string body = sent[0].body;
    // Searching for parts leaves field order and further fields free. The session total of 1 comes
    // from the foreground call above, not from the fixture.
    for (const char* part : {R"("player_id":"device-1")", R"("fb_id":"")", R"("coins":5000)", R"("stars":4)",
                             R"("gems":12)", R"("sessions_total":1)", R"("spins_total":30)",
                             R"("purchases":["coins_small"])", R"("platforms":["android"])"}) {
        EXPECT_NE(body.find(part), std::string::npos) << part << " in " << body;
    }

    leaderboard->onEnterForeground();
    EXPECT_EQ(player.m_playerData.totalSessions, 2u);
}

TEST_F(LeaderboardManagerTest, ARefusedCallerHearsTheOutstandingUploadsAnswerAndNothingMoreIsSent) {
    LeaderboardHandler::initialize("device-1");
    deliver();
    backend.answerWith([](const BackendCall& call) {
        auto reply = FakeBackend::json(call.method == "POST" ? R"({"createdAt":"x","objectId":"R1"})"
                                                             : R"({"results":[]})");
        // Only the answer to the creating POST is held, which keeps the first upload outstanding;
        // the lookups are answered at once.
        reply.hold = call.method == "POST";
        return reply;
    });
    leaderboard->postLeaderboardPlayerData([&](bool ok) { answers.push_back(ok); });
    leaderboard->postLeaderboardPlayerData([&](bool ok) { answers.push_back(ok); });
    leaderboard->postLeaderboardPlayerData(nullptr);
    EXPECT_TRUE(leaderboard->isPostOutstanding());
    // The held answer has to exist before release() is called.
    ASSERT_TRUE(http_test::pumpUntil(harness, [&] { return backend.server.heldCount() == 1; }));
    backend.server.release();
    deliver();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_FALSE(leaderboard->isPostOutstanding());
    EXPECT_EQ(uploads().size(), 1u);

    // Uploads without a callback never wait.
    leaderboard->postLeaderboardPlayerData(nullptr);
    leaderboard->postLeaderboardPlayerData(nullptr);
    EXPECT_FALSE(leaderboard->isPostOutstanding());
    deliver();
    // The first upload and these two make three. The last goes to R1, the id given in the answer
    // to the first.
    EXPECT_EQ(uploads().size(), 3u);
    EXPECT_EQ(uploads().back().path, "classes/Leaderboard/R1");
}

TEST_F(LeaderboardManagerTest, AFailedFetchOrUploadReportsFalse) {
    // Set before initialize, so its requests fail as well. The upload then ends before a POST or
    // PUT is made, yet the callback still hears false.
    backend.answerWith([](const BackendCall&) { return FakeBackend::json("down", 503); });
    LeaderboardHandler::initialize("device-1");
    deliver();
    leaderboard->postLeaderboardPlayerData([&](bool ok) { answers.push_back(ok); });
    deliver();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(uploads().empty());
    EXPECT_FALSE(leaderboard->isPostOutstanding());
}

TEST_F(LeaderboardManagerTest, AnAnswerAfterTheManagerIsGoneReachesNobody) {
    LeaderboardHandler::initialize("device-1");
    deliver();
    leaderboard->postLeaderboardPlayerData([&](bool ok) { answers.push_back(ok); });
    // The request outlives the manager: it is still sent and answered, but the callback is
    // dropped.
    leaderboard.reset();
    deliver();
    EXPECT_EQ(uploads().size(), 1u);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
