#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/testing/Harness.h"
#include "store/IAPPromo/IAPPromoSystemManager.h"
#include "store/IAPPromoManager.h"
#include "store/PurchaseShopHandler.h"
#include "store/PurchaseShopListener.h"

namespace {

class PurchasePromotionTest : public ::testing::Test {
protected:
    ~PurchasePromotionTest() override { PurchaseShopHandler::destroyInstance(); }
    engine::testing::Harness harness;
};

TEST_F(PurchasePromotionTest, RemainingTimeCountsFromTheStartOnlyOnceTheStoreItemsWereFound) {
    IAPPromoManager promotion(true, true, 2);
    promotion.activate();
    EXPECT_EQ(promotion.getPromotionRemainingTimeInSeconds(), 0);  // not validated
    promotion.m_isStoreItemsValidated = true;
    EXPECT_EQ(promotion.getPromotionRemainingTimeInSeconds(), 120);
    harness.advanceClock(45);
    EXPECT_EQ(promotion.getPromotionRemainingTimeInSeconds(), 75);
    harness.advanceClock(500);
    EXPECT_EQ(promotion.getPromotionRemainingTimeInSeconds(), 0);  // never below 0
}

TEST_F(PurchasePromotionTest, TheActivePromotionIsTheFirstTimeLimitedFirstTimeRunningOne) {
    PurchaseShopHandler* shop = PurchaseShopHandler::getInstance();
    auto notLimited = std::make_shared<IAPPromoManager>(false, true, 10);
    auto notFirst = std::make_shared<IAPPromoManager>(true, false, 10);
    auto idle = std::make_shared<IAPPromoManager>(true, true, 10);
    auto running = std::make_shared<IAPPromoManager>(true, true, 10);
    auto second = std::make_shared<IAPPromoManager>(true, true, 10);
    for (const auto& promotion : {notLimited, notFirst, running, second}) {
        promotion->activate();
    }
    // Registered under names in the order of the list: the registry walks names in order.
    const struct {
        const char* name;
        std::shared_ptr<IAPPromoManager> promotion;
    } registered[] = {{"a", notLimited}, {"B", notFirst}, {"c", idle}, {"d", running}, {"e", second}};
    for (const auto& entry : registered) {
        shop->getIAPPromoSystemManager()->registerPromotionForTesting(entry.name, entry.promotion);
    }
    EXPECT_EQ(shop->getActiveTimeLimitedIAPPromotion(), running);
    running->deactivate();
    EXPECT_EQ(shop->getActiveTimeLimitedIAPPromotion(), second);
}

TEST_F(PurchasePromotionTest, ASuccessfulProductRequestVerifiesTheProductsAndIsAnnouncedWithoutData) {
    PurchaseShopHandler* shop = PurchaseShopHandler::getInstance();
    EXPECT_FALSE(shop->isProductsVerified());
    int heard = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListener* listener = dispatcher->addCustomEventListener(
        PurchaseShopListener::ShopProductsRequestSuccessEvent, [&](engine::CustomEvent* event) {
            EXPECT_EQ(event->getUserData(), nullptr);
            EXPECT_TRUE(PurchaseShopHandler::getInstance()->isProductsVerified());
            ++heard;
        });
    shop->onProductsRequestSuccess();
    EXPECT_EQ(heard, 1);
    dispatcher->removeEventListener(listener);
}

}  // namespace
