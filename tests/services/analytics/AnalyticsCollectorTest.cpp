/*
 * Drives AnalyticsCollector and reads back what reaches the Java part, checking event names,
 * amounts and currencies. The fixture initializes AnalyticsHandler with a fixed player, and
 * events() extracts the sent events from the recording Java part. Recordings pile up, so a test
 * clears them before a step that expects exactly one event. The spin data lives in a collector
 * instance, while bonus and UI events are sent by static calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../support/AnalyticsMessages.h"
#include "AnalyticsTestSupport.h"
#include "engine/testing/Harness.h"
#include "platform/Device.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"

namespace {

using engine::Value;
using engine::ValueMap;

// The player the collector's events describe: 3 stars, 10 XP.
std::shared_ptr<IEngineDelegate> stillPlayer() {
    auto player = std::make_shared<ga_test::FakeEngineDelegate>();
    player->stars = 3;
    player->xp = 10.0;
    return player;
}

// The dispatcher set up without a device id: every reward event reaches the Java part, and the
// GameAnalytics client exists but stays silent, so no server is needed.
class AnalyticsCollectorTest : public ::testing::Test {
protected:
    AnalyticsCollectorTest() : javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::Device::reset();
        platform::JavaPart::install(javaPart);
        // Follows the installation of the Java part, so whatever initialization sends goes to the
        // recorder. The clear after it lets a test start with no messages.
        AnalyticsHandler::initialize(stillPlayer());
        javaPart->clear();
    }
    ~AnalyticsCollectorTest() override {
        AnalyticsHandler::destroyInstance();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
        platform::Device::reset();
    }

    std::vector<ValueMap> events() const { return analyticsmessages::deltaEvents(*javaPart); }
    // Uses EXPECT because ASSERT needs a function that returns void. On a wrong count the failure
    // is recorded and the caller goes on with the last event or an empty map.
    ValueMap onlyEvent() const {
        const auto sent = events();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? ValueMap() : sent.back();
    }
    // Amounts as the Java part reads them.
    static int64_t number(const ValueMap& map, const std::string& key) { return map.at(key).asInt64(); }
    // The reference points into the event. A temporary event is therefore usable just within one
    // full expression, as in params(onlyEvent()).
    static const ValueMap& params(const ValueMap& event) { return event.at("eventParams").asValueMap(); }
    static const ValueMap& product(const ValueMap& event, size_t index = 0) {
        return event.at("rewardProducts").asValueVector().at(index).asValueMap();
    }

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
};

TEST_F(AnalyticsCollectorTest, GambleResults) {
    struct Case {
        const char* what;
        long long change, total;
        int64_t wagered, lost, multiplier, reward;
    };
    // The rows fit a stake of total minus change and a multiplier of total divided by stake: 2000
    // - 1500 = 500 and 2000 / 500 = 4. With no stake there is nothing to divide by and the
    // multiplier is 0. A negative change is reported as lost without its sign, and the reward is
    // then 0.
    const Case cases[] = {
        {"doubled", 500, 1000, 500, 0, 2, 500},
        {"lost", -500, 0, 500, 500, 0, 0},
        {"nothing staked", 300, 300, 0, 0, 0, 300},
        {"nothing at all", 0, 0, 0, 0, 0, 0},
        {"beyond 32 bits", 3000000000LL, 6000000000LL, 3000000000LL, 0, 2, 3000000000LL},
        {"lost beyond 32 bits", -5000000000LL, 0, 5000000000LL, 5000000000LL, 0, 0},
        {"quadrupled", 1500, 2000, 500, 0, 4, 1500},
    };
    AnalyticsCollector collector;
    for (const Case& c : cases) {
        javaPart->clear();
        collector.onGambleEnded(c.change, c.total);
        const ValueMap event = onlyEvent();
        ASSERT_EQ(event.at("eventName").asString(), "gamble") << c.what;
        EXPECT_EQ(number(params(event), "amountWagered"), c.wagered) << c.what;
        EXPECT_EQ(number(params(event), "amountLost"), c.lost) << c.what;
        EXPECT_EQ(number(params(event), "gambleMultiplier"), c.multiplier) << c.what;
        EXPECT_EQ(number(product(event), "virtualCurrencyAmount"), c.reward) << c.what;
        EXPECT_EQ(product(event).at("virtualCurrencyName").asString(), "COINS");
        // The collector is given no level; the 3 matches the stars of the player set up in the
        // fixture, so it is added on the way out.
        EXPECT_EQ(number(params(event), "userLevel"), 3) << "player context added";
    }
}

TEST_F(AnalyticsCollectorTest, SpinSummaryUsesTheLastSpinStarted) {
    AnalyticsCollector collector;
    collector.onSpinStarted(5000000000LL, true, true);
    // Takes just the win, so the bet and both flags have to come from the latest onSpinStarted.
    // 5000000000 and 12000000000 do not fit in 32 bits and must arrive unchanged.
    collector.onSpinEnded(12000000000LL);
    ValueMap event = onlyEvent();
    EXPECT_EQ(event.at("eventName").asString(), "spinSummary");
    EXPECT_EQ(number(params(event), "amountWagered"), 5000000000LL);
    EXPECT_EQ(number(params(event), "amountLost"), 0);
    EXPECT_TRUE(params(event).at("isFreeSpin").asBool());
    EXPECT_TRUE(params(event).at("isAutoSpin").asBool());
    EXPECT_EQ(number(product(event), "virtualCurrencyAmount"), 12000000000LL);

    javaPart->clear();
    // Both flags were true in the spin before, so this start has to overwrite them as well as the
    // bet.
    collector.onSpinStarted(200, false, false);
    collector.onSpinEnded(0);
    event = onlyEvent();
    EXPECT_FALSE(params(event).at("isFreeSpin").asBool());
    EXPECT_FALSE(params(event).at("isAutoSpin").asBool());
    EXPECT_EQ(number(params(event), "amountLost"), 0) << "a spin that wins nothing reports its win, 0, not a loss";
    EXPECT_EQ(number(product(event), "virtualCurrencyAmount"), 0);

    // A negative amount (never passed by the game scene) counts the bet as lost.
    javaPart->clear();
    // No new spin is started, so the bet of 200 is still stored and becomes the lost amount.
    collector.onSpinEnded(-1);
    EXPECT_EQ(number(params(onlyEvent()), "amountLost"), 200);

    // A gamble after the spin does not touch the stored spin.
    collector.onGambleEnded(100, 200);
    // The gamble's own stake was 200 - 100 = 100, so a bet overwritten by it would read 100 here.
    EXPECT_EQ(collector.getBet(), 200);
}

TEST_F(AnalyticsCollectorTest, BonusEventsNeedAPositiveAmountAndAKnownCurrency) {
    AnalyticsCollector::collectBonusEvent("wheel", 0, Currency::COINS);
    AnalyticsCollector::collectBonusEvent("wheel", -5, Currency::GEMS);
    // 2 is not a known currency; like the zero and the negative amount, it results in no event at
    // all.
    AnalyticsCollector::collectBonusEvent("wheel", 5, static_cast<Currency>(2));
    EXPECT_TRUE(events().empty());

    AnalyticsCollector::collectBonusEvent("wheel", 7, Currency::GEMS);
    ValueMap event = onlyEvent();
    EXPECT_EQ(event.at("eventName").asString(), "bonusCollected");
    EXPECT_EQ(event.at("rewardName").asString(), "wheel");
    EXPECT_EQ(number(product(event), "virtualCurrencyAmount"), 7);
    EXPECT_EQ(product(event).at("virtualCurrencyName").asString(), "GEMS");
    EXPECT_EQ(product(event).at("virtualCurrencyType").asString(), "PREMIUM_GRIND");

    javaPart->clear();
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so narrowing on the way
    // would change it.
    AnalyticsCollector::collectBonusEvent("daily", 3000000000LL, Currency::COINS);
    event = onlyEvent();
    EXPECT_EQ(product(event).at("virtualCurrencyName").asString(), "COINS");
    EXPECT_EQ(number(product(event), "virtualCurrencyAmount"), 3000000000LL);

    javaPart->clear();
    // Both rewards travel in one event, as products in the order given: coins at index 0, gems at
    // index 1.
    AnalyticsCollector::collectMultiBonusEvent("chest", {Reward{Currency::COINS, 100}, Reward{Currency::GEMS, 2}});
    event = onlyEvent();
    ASSERT_EQ(event.at("rewardProducts").asValueVector().size(), 2u);
    EXPECT_EQ(product(event, 1).at("virtualCurrencyName").asString(), "GEMS");
}

TEST_F(AnalyticsCollectorTest, UiEventsPassThrough) {
    // The four arguments are all texts, so each has a different value to make a swapped pair
    // visible.
    AnalyticsCollector::collectUIEvent("BetPlus", "BottomHUD", "Button", "Tap");
    const ValueMap event = onlyEvent();
    EXPECT_EQ(event.at("eventName").asString(), "uiInteraction");
    EXPECT_EQ(params(event).at("UIName").asString(), "BetPlus");
    EXPECT_EQ(params(event).at("UILocation").asString(), "BottomHUD");
    EXPECT_EQ(params(event).at("UIType").asString(), "Button");
    EXPECT_EQ(params(event).at("UIAction").asString(), "Tap");
}

}  // namespace
