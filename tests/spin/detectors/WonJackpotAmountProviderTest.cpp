#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/BundledSettingsPath.h"
#include "commonui/IDataStorageManager.h"
#include "core/SingletonRegistry.h"
#include "engine/testing/Harness.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSystemHandler.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/detectors/WonJackpotAmountProvider.h"

namespace {

std::shared_ptr<JackpotModel> jackpotModel(int gameId, eJackpotEligibility eligibility, long long minBet) {
    auto model = std::make_shared<JackpotModel>();
    model->gameId = gameId;
    model->minJackpotValue = 100000;
    model->maxJackpotValue = 900000;
    model->timeUpMinutes = 60;
    model->fakePlayerWinProbability = 0.1f;
    model->eligibility = eligibility;
    model->minBet = minBet;
    return model;
}

// The player plays level 7 with the ladder 100, 200, 500, 1000.
class WonJackpotAmountProviderTest : public ContractTest {
protected:
    WonJackpotAmountProviderTest() {
        player.currentLevelIndex = 7;
        player.updatePlayerValidBetsAndNotify({100, 200, 500, 1000});
    }
    ~WonJackpotAmountProviderTest() override {
        SingletonRegistry::destroyAll();
    }

    engine::testing::Harness harness;
    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    PlayerProgressManager player{settings, AbstractExperienceManager::create(settings), nullptr, false};
    WonJackpotAmountProvider provider{player};
};

TEST_F(WonJackpotAmountProviderTest, EligibilityFollowsTheJackpotsBetRule) {
    struct Case {
        const char* what;
        eJackpotEligibility eligibility;
        long long minBet;
        int betIndex;
        bool connected;
        bool eligible;
    };
    const Case cases[] = {
        {"maximum bet at the top of the ladder", eJackpotEligibility::MAX_BET, 0, 3, true, true},
        {"maximum bet one step below the top", eJackpotEligibility::MAX_BET, 0, 2, true, false},
        {"minimum bet exactly reached", eJackpotEligibility::MIN_BET, 500, 2, true, true},
        {"minimum bet passed", eJackpotEligibility::MIN_BET, 500, 3, true, true},
        {"minimum bet not reached", eJackpotEligibility::MIN_BET, 500, 1, true, false},
        {"offline at the top bet", eJackpotEligibility::MAX_BET, 0, 3, false, false},
        {"offline above the minimum bet", eJackpotEligibility::MIN_BET, 100, 3, false, false},
    };
    for (const Case& c : cases) {
        JackpotSystemHandler::registerJackpot(jackpotModel(7, c.eligibility, c.minBet), 345678);
        JackpotSystemHandler::setConnectionState(c.connected);
        player.setPlayerCurrentBetIndex(c.betIndex);
        EXPECT_EQ(provider.isJackpotEligible(), c.eligible) << c.what;
        // The pay table's jackpot value never changes what an eligible hit pays.
        EXPECT_EQ(provider.getWonJackpotAmount(3), c.eligible ? 345678 : 0) << c.what;
    }
    EXPECT_TRUE(AnalyticsHandler::getInstance()->getPostedErrorEvents().empty());
}

TEST_F(WonJackpotAmountProviderTest, AnUnconfiguredLevelPaysNothingAndPostsAWarning) {
    JackpotSystemHandler::registerJackpot(jackpotModel(8, eJackpotEligibility::MAX_BET, 0), 345678);
    player.setPlayerCurrentBetIndex(3);
    EXPECT_FALSE(provider.isJackpotEligible());
    EXPECT_EQ(provider.getWonJackpotAmount(5), 0);

    const auto& events = AnalyticsHandler::getInstance()->getPostedErrorEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(
        events[0].fields,
        (std::map<std::string, std::string>{
            {"category", "error"}, {"severity", "warning"}, {"message", "Jackpot Is Not Configured For The Level 7"}}));
    EXPECT_FALSE(events[0].sendNow);
    // Asking for eligibility alone posts nothing.
    EXPECT_FALSE(provider.isJackpotEligible());
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(WonJackpotAmountProviderTest, TheStandInKeepsJackpotsPerGame) {
    EXPECT_TRUE(JackpotSystemHandler::getConnectionState());
    EXPECT_FALSE(JackpotSystemHandler::isJackpotConfigured(7));
    JackpotSystemHandler::registerJackpot(jackpotModel(7, eJackpotEligibility::MIN_BET, 500), 400000);
    EXPECT_TRUE(JackpotSystemHandler::isJackpotConfigured(7));
    EXPECT_FALSE(JackpotSystemHandler::isJackpotConfigured(8));
    EXPECT_EQ(JackpotSystemHandler::getCurrentJackpotValue(7), 400000);
    EXPECT_TRUE(JackpotSystemHandler::getJackpotModel(7)->isMinBetEligibility());
    EXPECT_EQ(JackpotSystemHandler::getJackpotModel(7)->minBet, 500);
    EXPECT_EQ(JackpotSystemHandler::getMinJackpotValue(7), 100000);
    EXPECT_EQ(JackpotSystemHandler::getMaxJackpotValue(7), 900000);

    JackpotSystemHandler::restartJackpot(7);
    EXPECT_EQ(JackpotSystemHandler::getCurrentJackpotValue(7), 100000);

    // A lookup of an unconfigured game adds nothing.
    expectViolation([] { JackpotSystemHandler::getCurrentJackpotValue(8); }, "Jackpot is not configured for the game");
    EXPECT_FALSE(JackpotSystemHandler::isJackpotConfigured(8));
    expectViolation([] { JackpotSystemHandler::registerJackpot(jackpotModel(9, eJackpotEligibility::MAX_BET, 0), 5); },
                    "Jackpot value should lie between the minimum and the maximum");

    // A new instance starts connected and empty.
    JackpotSystemHandler::setConnectionState(false);
    JackpotSystemHandler::destroyInstance();
    EXPECT_TRUE(JackpotSystemHandler::getConnectionState());
    EXPECT_FALSE(JackpotSystemHandler::isJackpotConfigured(7));
}

}  // namespace
