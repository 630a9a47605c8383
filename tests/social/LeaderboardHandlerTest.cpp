#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "social/LeaderboardHandler.h"

namespace {

class LeaderboardHandlerTest : public engine::testing::ContractTest {
protected:
    LeaderboardHandlerTest() { platform::JavaPart::install(std::make_shared<platform::RecordingJavaPart>()); }
    ~LeaderboardHandlerTest() override {
        AnalyticsHandler::destroyInstance();
        platform::JavaPart::install(nullptr);
    }

    engine::testing::Harness harness;
};

TEST_F(LeaderboardHandlerTest, ALeaderboardThatCannotLoadReportsTheErrorKeyOnceThenCloses) {
    engine::Node* container = harness.runScene();
    std::vector<std::string> calls;
    LeaderboardHandler::showLeaderboardPopup(
        container, 100,
        [&](bool success, const std::string& key) { calls.push_back((success ? "ok " : "error ") + key); },
        [&] { calls.push_back("closed"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"error LEADERBOARD/ERRORS/CANT_LOAD_LEADERBOARD", "closed"}));
    const auto& errors = AnalyticsHandler::getInstance()->getPostedErrorEvents();
    ASSERT_EQ(errors.size(), 1u);
    const std::map<std::string, std::string> expected{
        {"category", "error"}, {"severity", "warning"}, {"message", LeaderboardHandler::kCantLoadErrorKey}};
    EXPECT_EQ(errors[0].fields, expected);
    EXPECT_TRUE(container->getChildren().empty());  // no dialog was added
}

TEST_F(LeaderboardHandlerTest, ANullContainerIsACallersError) {
    engine::testing::expectViolation([] { LeaderboardHandler::showLeaderboardPopup(nullptr, 100, {}, {}); },
                                     "container!=nullptr");
}

}  // namespace
