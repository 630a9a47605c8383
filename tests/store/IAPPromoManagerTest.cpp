/*
 * Checks when a purchase promotion may run and show, which of its two items it sells and which
 * reminders it schedules, against a clock that the tests move by hand. Each promotion is built
 * from one table row with a few members changed. What must outlast a reload, such as the start
 * time, the activation time and the daily counts, lies in the key-value store under keys that
 * contain the object id idDeal. Clock steps are in seconds and add up within a test, so a later
 * check depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/PurchasePromotions.h"
#include "StoreTestSupport.h"
#include "commonui/CommonModuleUtils.h"
#include "core/EventNames.h"
#include "engine/services/KeyValueStore.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/notifications/LocalNotificationModel.h"
#include "store/IAPPromo/IAPPromoModel.h"
#include "store/IAPPromoManager.h"

namespace {

using engine::Value;
using test_support::promotionRow;

// In seconds, like the clock, and a double so that 4.5 days keep their half.
constexpr double kDay = 86400;

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

// The object id is what IAP1 and IAP2 of a row name and what the catalogue maps below are keyed
// by. The product id gets a prefix, so code that mixed up the two would not find the item.
ShopItemModel coinItem(const std::string& objectId, int64_t amount, float price,
                       ShopItemRewardType type = ShopItemRewardType::COINS) {
    ShopItemModel item;
    item.m_objectId = objectId;
    item.m_productId = "product." + objectId;
    item.m_rewardType = type;
    item.m_rewardAmount = amount;
    item.m_price = price;
    return item;
}

class IAPPromoManagerTest : public storetest::StoreTest {
protected:
    // Loads a registry that holds just this promotion and returns its manager. The row says "Deal"
    // and the lookup "deal", which works because names are compared without case. Stored keys
    // survive the call, so a second call acts like a restart of the same promotion.
    std::shared_ptr<IAPPromoManager> promotion(
        std::initializer_list<std::pair<const std::string, Value>> changes = {}) {
        return test_support::loadPromotions({promotionRow("Deal", changes)})->getIapPromotionWithName("deal");
    }
    // Stores a start that lies this many seconds in the past, in the text form the promotion
    // reads. Call it before promotion(), so that the promotion finds it when it is loaded.
    void storeStart(double secondsAgo) {
        store()->setString("PROMOTION_START_TIME_idDeal",
                           CommonModuleUtils::getStdStringWithFormat("%f", engine::Clock::nowSeconds() - secondsAgo));
    }
};

TEST_F(IAPPromoManagerTest, ActiveDaysStepFromTheFirstDayToTheLastOrOneStepPastToday) {
    struct Case {
        int daysPostInstall, repeat, repeatEnd;
        double startedDaysAgo;
        std::vector<int32_t> days;
    };
    // The first case includes its end: 0, 7, 14. The second has -1, no end, and started 4.5 days
    // ago, so the steps of 3 from day 2 stop at 8. In the third the first day, 3, already lies
    // past the end, 2, and no day is left.
    for (const Case& c : {Case{0, 7, 14, 0, {0, 7, 14}}, Case{2, 3, -1, 4.5, {2, 5, 8}}, Case{3, 1, 2, 0, {}}}) {
        SCOPED_TRACE(c.days.size());
        storeStart(c.startedDaysAgo * kDay);
        auto deal = promotion({{"DaysPostInstall", Value(c.daysPostInstall)},
                               {"Repeat", Value(c.repeat)},
                               {"RepeatEnd", Value(c.repeatEnd)}});
        EXPECT_EQ(deal->getActiveDays(), c.days);
    }
}

TEST_F(IAPPromoManagerTest, AStartInTheFutureOrUnreadableStartsThePromotionNow) {
    // Read once and compared exactly further down, which holds because the clock stands still
    // until a test advances it.
    const double now = engine::Clock::nowSeconds();
    for (const std::string& stored : std::vector<std::string>{CommonModuleUtils::getStdStringWithFormat("%f", now + 3 * kDay), "soon"}) {
        SCOPED_TRACE(stored);
        store()->setString("PROMOTION_START_TIME_idDeal", stored);
        auto deal = promotion();
        EXPECT_DOUBLE_EQ(deal->getStartTime(), now);
        // The corrected start is written back, so the next load finds a usable value instead of
        // starting the promotion anew.
        EXPECT_EQ(store()->getString("PROMOTION_START_TIME_idDeal"), CommonModuleUtils::getStdStringWithFormat("%f", now));
    }
    // A start in the past is kept.
    storeStart(2 * kDay);
    EXPECT_EQ(promotion()->getCurrentDayCount(), 2);
}

TEST_F(IAPPromoManagerTest, AnActiveDayIsAvailableFromItsStartToItsEndBothIncluded) {
    // Day 1 is the single active day, since the next step, day 8, lies past the end. It is open
    // from 86400 to 172800 seconds after the start.
    auto deal = promotion({{"DaysPostInstall", Value(1)}, {"Repeat", Value(7)}, {"RepeatEnd", Value(1)}});
    struct Case {
        double after;
        bool available;
    };
    double elapsed = 0;
    for (const Case& c : {Case{kDay - 1, false}, Case{kDay, true}, Case{2 * kDay, true}, Case{2 * kDay + 1, false}}) {
        // The table holds times since the start while the clock takes steps, so only the
        // difference is passed: from 86399 to 86400 that is 1.
        harness.advanceClock(c.after - elapsed);
        elapsed = c.after;
        EXPECT_EQ(deal->isPromotionAvailable(), c.available) << c.after;
    }
}

// Timer is in minutes: 30 gives 1800 seconds, so 1200 are left after 600. At exactly 1800 the
// promotion is over; unlike an active day, its last second is not included.
TEST_F(IAPPromoManagerTest, ATimeLimitedPromotionRunsForItsTimerAndOncePerDay) {
    auto deal = promotion({{"Timer", Value(30)}});
    // Set by hand in place of validateStoreItems, because without valid items the remaining time
    // would read 0.
    deal->m_isStoreItemsValidated = true;
    EXPECT_TRUE(deal->canActivatePromotion());  // never activated
    deal->activatePromotion();
    // "none" is the answer for an absent key, so any other text proves that the activation was
    // stored. The key has no underscore before idDeal; changing its spelling would lose the
    // activation times already stored on devices.
    EXPECT_NE(store()->getString("PROMOTION_ACTIVATION_START_TIMEidDeal", "none"), "none");  // the stored key
    harness.advanceClock(600);
    EXPECT_TRUE(deal->isPromotionActive());
    EXPECT_EQ(deal->getPromotionRemainingTimeInSeconds(), 1200);
    harness.advanceClock(1200);
    EXPECT_FALSE(deal->isPromotionActive());
    EXPECT_EQ(deal->getPromotionRemainingTimeInSeconds(), 0);
    EXPECT_FALSE(deal->canActivatePromotion());  // the same day index
    // Now 1800 seconds into day 1, so the activation on day 0 no longer stands in the way.
    harness.advanceClock(kDay);
    EXPECT_TRUE(deal->canActivatePromotion());
    // Without its items the promotion reports no time left.
    deal->activatePromotion();
    deal->m_isStoreItemsValidated = false;
    EXPECT_EQ(deal->getPromotionRemainingTimeInSeconds(), 0);
}

// LimitSessionTime is in minutes: 10 gives 600 seconds. The promotion still cools at 600 and is
// free at 601, and by then its session impressions are back at 0.
TEST_F(IAPPromoManagerTest, TheSessionLimitCoolsDownForItsMinutesThenStartsAgain) {
    auto deal = promotion({{"LimitSession", Value(2)}, {"LimitSessionTime", Value(10)}});
    EXPECT_TRUE(deal->canShowPromotion());
    deal->recordImpression(true);
    deal->recordImpression(true);
    EXPECT_FALSE(deal->canShowPromotion());
    harness.advanceClock(600);  // the last second of the cool-down still cools
    EXPECT_FALSE(deal->canShowPromotion());
    harness.advanceClock(1);
    EXPECT_TRUE(deal->canShowPromotion());
    EXPECT_EQ(deal->getSessionImpressions(), 0);

    // A new session starts the window again at once.
    deal->recordImpression(true);
    deal->recordImpression(true);
    EXPECT_FALSE(deal->canShowPromotion());
    // No time has passed since the limit was reached; the event alone ends the cool-down.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::PROMO_LIMIT_SESSION_ENDED);
    EXPECT_TRUE(deal->canShowPromotion());
}

// Each day index has a counter of its own, LIMIT_DAILY_idDeal_0 and then _1. A new day therefore
// starts from an absent key, and nothing has to be reset. A limit of 0 refuses the very first ask.
TEST_F(IAPPromoManagerTest, DayLimitsCountPerDayIndexAndZeroNeverShows) {
    EXPECT_FALSE(promotion({{"LimitDay", Value(0)}})->canShowPromotion());
    auto deal = promotion({{"LimitDay", Value(2)}});
    deal->recordImpression(true);
    deal->recordImpression(true);
    EXPECT_EQ(store()->getInt("LIMIT_DAILY_idDeal_0"), 2);
    EXPECT_FALSE(deal->canShowPromotion());
    harness.advanceClock(kDay);
    EXPECT_TRUE(deal->canShowPromotion());
    deal->recordImpression(true);
    EXPECT_EQ(store()->getInt("LIMIT_DAILY_idDeal_1"), 1);
}

TEST_F(IAPPromoManagerTest, LowCoinsOffersSkipTheConfiguredNumberOfSpins) {
    auto deal = promotion({{"Type", Value("lowcoins")}, {"NumberOfSpinsToSkip", Value(2)}});
    std::vector<int> offered;
    for (int spin = 1; spin <= 8; ++spin) {
        if (deal->canShowLowCoinPromotion()) {
            offered.push_back(spin);
        }
        // Counts the spin after the ask, offered or not. The first ask sees a count of 0 and is
        // granted; with 2 spins to skip, the next offers come at spins 4 and 7.
        deal->incrementCurrentSpinCount();
    }
    EXPECT_EQ(offered, (std::vector<int>{1, 4, 7}));
}

// "coins" sells the pack with the larger amount, "price" the one with the lower price, and the
// item not sold becomes the old purchase. The last case pairs coins with gems and stays invalid
// even though b is cheaper.
TEST_F(IAPPromoManagerTest, TheOfferSellsTheLargerPackOrTheCheaperOne) {
    struct Case {
        const char* offer;
        ShopItemModel iap1, iap2;
        const char* sold;  // "" when the promotion stays invalid
    };
    const Case cases[] = {
        {"coins", coinItem("a", 100000, 4.99f), coinItem("b", 150000, 4.99f), "b"},
        {"coins", coinItem("a", 150000, 4.99f), coinItem("b", 150000, 1.99f), "b"},  // a tie sells IAP2
        {"price", coinItem("a", 1000, 4.99f), coinItem("b", 1000, 1.99f), "b"},
        {"price", coinItem("a", 1000, 1.99f), coinItem("b", 1000, 1.99f), "a"},  // a tie sells IAP1
        {"price", coinItem("a", 1000, 4.99f), coinItem("b", 50, 1.99f, ShopItemRewardType::GEMS), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offer) + " " + c.sold);
        auto deal = promotion({{"Offer", Value(c.offer)}, {"IAP1", Value("a")}, {"IAP2", Value("b")}});
        deal->validateStoreItems({{"a", c.iap1}, {"b", c.iap2}});
        // Looks at the first character: an empty text begins with its terminator and marks the
        // cases that must stay invalid.
        EXPECT_EQ(deal->m_isStoreItemsValidated, *c.sold != '\0');
        if (*c.sold != '\0') {
            EXPECT_EQ(deal->getPromotionItem().m_objectId, c.sold);
            EXPECT_EQ(deal->getOldPurchaseItem().m_objectId, std::string(c.sold) == "a" ? "b" : "a");
        }
    }
    // An item missing from the catalogue leaves it invalid too.
    auto deal = promotion({{"IAP1", Value("a")}, {"IAP2", Value("gone")}});
    deal->validateStoreItems({{"a", coinItem("a", 1000, 1.0f)}});
    EXPECT_FALSE(deal->m_isStoreItemsValidated);
}

// The active days are 0, 7, 14, 21 and 28. Today's is left out and the next three are announced,
// so 28 gets no reminder yet. A low-coins promotion, or one without a text, schedules none.
TEST_F(IAPPromoManagerTest, ValidItemsRemindOfTheNextThreeActiveDaysOfAFirstTimePromotion) {
    const std::map<std::string, ShopItemModel> items{{"a", coinItem("a", 1000, 4.99f)}, {"b", coinItem("b", 1000, 1.99f)}};
    const auto reminders = [] { return LocalNotificationHandler::getInstance()->getNotifications(); };
    struct Case {
        const char* type;
        const char* text;
        size_t count;
    };
    // The case with three reminders has to come last: the first two expect an empty list, and the
    // checks after the loop read what the last one scheduled.
    for (const Case& c : {Case{"lowcoins", "Come back", 0}, Case{"firsttime", "", 0}, Case{"firsttime", "Come back", 3}}) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.text);
        auto deal = promotion({{"Type", Value(c.type)}, {"IAP1", Value("a")}, {"IAP2", Value("b")},
                               {"DaysPostInstall", Value(0)}, {"Repeat", Value(7)}, {"RepeatEnd", Value(28)},
                               {"Notification", Value(c.text)}});
        harness.advanceClock(100);  // today is day 0: its own day is not announced
        deal->validateStoreItems(items);
        ASSERT_EQ(reminders().size(), c.count);
    }
    // Reloads the promotion only to read its start; the reminders already scheduled stay as they
    // are.
    const double start = promotion()->getStartTime();
    const double now = engine::Clock::nowSeconds();
    for (size_t i = 0; i < 3; ++i) {
        const int day = 7 * static_cast<int>(i + 1);
        EXPECT_EQ(reminders()[i]->getKey(), "PROMOTION_NOTIFICATION_KEY_idDeal_" + std::to_string(day));
        EXPECT_EQ(reminders()[i]->getBodyText(), "Come back");
        // The delay counts from now, not from the start. The three passes moved the clock by 300
        // seconds, so the reminder for day 7 waits 604800 - 300 = 604500 seconds.
        EXPECT_EQ(reminders()[i]->getDelay(), static_cast<int>(start + day * kDay - now));
        EXPECT_FALSE(reminders()[i]->getShouldLoop());
    }
}

// The short names work on the same state as the long ones: after activate, the 5 minutes of the
// timer read as 300 seconds. deactivate ends the run before its time, and the remaining time drops
// to 0 with no clock step.
TEST_F(IAPPromoManagerTest, TheFirstCallersNamesAskTheSameQuestions) {
    auto deal = promotion({{"Timer", Value(5)}});
    deal->m_isStoreItemsValidated = true;
    EXPECT_TRUE(deal->isTimeLimited());
    EXPECT_TRUE(deal->isFirstTime());
    deal->activate();
    EXPECT_TRUE(deal->isActive());
    EXPECT_EQ(deal->getPromotionRemainingTimeInSeconds(), 300);
    deal->deactivate();
    EXPECT_FALSE(deal->isActive());
    EXPECT_EQ(deal->getPromotionRemainingTimeInSeconds(), 0);
}

}  // namespace
