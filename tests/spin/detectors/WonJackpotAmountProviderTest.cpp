/*
 * Checks that jackpot eligibility and the amount paid follow from the player's level, the bet
 * index, the connection and the jackpot configured for that level. The fixture holds one player on
 * level 7; each test loads jackpots through a scoped object, moves the bet index and then
 * questions the provider. The jackpot and analytics handlers are reached through their shared
 * instances, so the fixture clears the singleton registry after each test.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../support/JackpotFixtures.h"
#include "../SpinTestSupport.h"
#include "../support/BundledSettingsPath.h"
#include "commonui/IDataStorageManager.h"
#include "core/SingletonRegistry.h"
#include "engine/testing/Harness.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "rewards/JackpotSystemHandler.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/detectors/WonJackpotAmountProvider.h"

namespace {

// The player plays level 7 with the ladder 100, 200, 500, 1000.
class WonJackpotAmountProviderTest : public ContractTest {
protected:
    WonJackpotAmountProviderTest() {
        player.currentLevelIndex = 7;
        player.updatePlayerValidBetsAndNotify({100, 200, 500, 1000});
    }
    ~WonJackpotAmountProviderTest() override {
        // Runs before the members below are destroyed, so the settings and the player still exist
        // while the singletons go.
        SingletonRegistry::destroyAll();
    }

    engine::testing::Harness harness;
    // Declaration order matters from here: the player is built from the settings, and the provider
    // from the player.
    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    PlayerProgressManager player{settings, AbstractExperienceManager::create(settings), nullptr, false};
    WonJackpotAmountProvider provider{player};
};

TEST_F(WonJackpotAmountProviderTest, EligibilityFollowsTheJackpotsBetRule) {
    struct Case {
        const char* what;
        const char* file;
        int betIndex;
        bool connected;
        bool eligible;
    };
    // hundred_minutes.json: maximum bet; min_bet.json: from a bet of 500 on.
    const Case cases[] = {
        {"maximum bet at the top of the ladder", "hundred_minutes.json", 3, true, true},
        {"maximum bet one step below the top", "hundred_minutes.json", 2, true, false},
        {"minimum bet exactly reached", "min_bet.json", 2, true, true},
        {"minimum bet passed", "min_bet.json", 3, true, true},
        {"minimum bet not reached", "min_bet.json", 1, true, false},
        {"offline at the top bet", "hundred_minutes.json", 3, false, false},
        {"offline above the minimum bet", "min_bet.json", 3, false, false},
    };
    for (const Case& c : cases) {
        const ScopedJackpots jackpots({{7, c.file}}, 600);
        if (!c.connected) {
            setDeviceOnline(false);
            // Called by hand after the switch, so that the handler has checked the connection
            // before the provider is asked.
            JackpotSystemHandler::getInstance()->_checkConnection(0.0f);
        }
        player.setPlayerCurrentBetIndex(c.betIndex);
        EXPECT_EQ(provider.isJackpotEligible(), c.eligible) << c.what;
        // An eligible hit pays the jackpot's value now, whatever the pay table says.
        const int64_t now = JackpotSystemHandler::getCurrentJackpotValue(7);
        // Strictly above the minimum, so a provider that paid only the minimum value would fail
        // the next check.
        EXPECT_GT(now, JackpotSystemHandler::getMinJackpotValue(7)) << c.what;
        // With min_bet.json, index 2 is a bet of 500 and pays the current value; index 1 is a bet
        // of 200 and pays 0.
        EXPECT_EQ(provider.getWonJackpotAmount(3), c.eligible ? now : 0) << c.what;
    }
    // A bet that is too low or a lost connection is a normal refusal and posts no error event.
    EXPECT_TRUE(AnalyticsHandler::getInstance()->getPostedErrorEvents().empty());
}

TEST_F(WonJackpotAmountProviderTest, AnUnconfiguredLevelPaysNothingAndPostsAWarning) {
    // Level 7's file is broken: only level 8 has a jackpot.
    const ScopedJackpots jackpots({{7, "truncated.json"}, {8, "hundred_minutes.json"}});
    ASSERT_FALSE(JackpotSystemHandler::isJackpotConfigured(7));
    // The top bet, 1000, so the bet cannot be the reason for the refusal.
    player.setPlayerCurrentBetIndex(3);
    EXPECT_FALSE(provider.isJackpotEligible());
    EXPECT_EQ(provider.getWonJackpotAmount(5), 0);

    const auto& events = AnalyticsHandler::getInstance()->getPostedErrorEvents();
    // One event for both questions above; the assertion also guards the access to the first
    // element.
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

}  // namespace
