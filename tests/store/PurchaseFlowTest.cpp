/*
 * Checks the traffic between the shop handler and the Java side once the catalogue has been
 * priced. A buy goes out as a message naming the item's product, and the answers come back through
 * the handler to the registered listeners, while successful payments are also written to the
 * pending file. The promotion entry points are covered as well: with no promotion to show they
 * must still answer their callback.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/scene/Scene.h"

namespace {

using namespace storetest;

// The shipped catalogue, priced by the store.
class PurchaseFlowTest : public StoreTest {
protected:
    // The list names two products only. Items whose product is not listed drop out of the
    // catalogue, which is why a later answer for "offer1" finds no item.
    PurchaseFlowTest() {
        startStore();
        javaAnswers("onProductRequestSuccess", productList({productEntry("com.vividoza.slots.coins1000", 0.99f),
                                                            productEntry("com.vividoza.slots.gems50", 1.99f)}));
    }
};

TEST_F(PurchaseFlowTest, ABuyByObjectIdSendsTheItemsProductAndAnUnknownIdSendsNothing) {
    PurchaseShopHandler::purchaseForShopItemByObjectId("gemsPackSmall");
    PurchaseShopHandler::purchaseForShopItemByObjectId("noSuchItem");
    const auto purchases = sent("purchaseProduct");
    // Two calls but one message: the unknown object id is dropped before anything is sent.
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].receiver, IAPHandler::kJavaReceiver);
    EXPECT_EQ(purchases[0].params.asValueMap().at("productID").asString(), "com.vividoza.slots.gems50");
}

TEST_F(PurchaseFlowTest, TheStoresAnswersReachEveryRegisteredListenerWithWhatTheyCarry) {
    RecordingPurchaseListener once;
    RecordingPurchaseListener twice;
    once.addPurchaseListeners();
    twice.addPurchaseListeners();
    // Registers the same listener a second time on purpose, since registrations are counted and
    // not merged.
    twice.addPurchaseListeners();
    javaAnswers("onSuccess", purchaseAnswer("com.vividoza.slots.gems50", "o-1"));
    javaAnswers("onFailure", Value(ValueMap{{"purchasedID", Value("com.vividoza.slots.gems50")},
                                            {"message", Value("card declined")}}));
    javaAnswers("onCanceled", Value(ValueMap{{"purchasedID", Value("com.vividoza.slots.coins1000")}}));
    // A product the store's list does not hold posts nothing; its payment is still kept.
    javaAnswers("onSuccess", purchaseAnswer("com.vividoza.slots.offer1", "o-2"));
    const std::vector<std::string> expected{"succeeded com.vividoza.slots.gems50", "failed card declined",
                                            "cancelled com.vividoza.slots.coins1000"};
    EXPECT_EQ(once.heard, expected);
    // Three answers, each heard through two registrations, make 6.
    EXPECT_EQ(twice.heard.size(), 6u);
    EXPECT_EQ(orderIdsIn(pendingFile()), (std::vector<std::string>{"o-1", "o-2"}));

    // One removal takes away both registrations: the next answer brings the other listener from 3
    // to 4 and leaves this one at 6.
    twice.removePurchaseShopListeners();
    javaAnswers("onCanceled", Value(ValueMap{{"purchasedID", Value("com.vividoza.slots.coins1000")}}));
    EXPECT_EQ(once.heard.size(), 4u);
    EXPECT_EQ(twice.heard.size(), 6u);
}

TEST_F(PurchaseFlowTest, WithoutPromotionsEveryPromotionEntryPointAnswersNothingBought) {
    std::vector<std::pair<Currency, long long>> answers;
    const PurchaseShopHandler::RewardCallback record = [&](Currency currency, long long amount) {
        answers.emplace_back(currency, amount);
    };
    engine::Node* parent = harness.runScene();
    PurchaseShopHandler::endOfSpinNoWin(parent, 0, record);
    PurchaseShopHandler::showCurrentActiveTimeLimitedPromotion(parent, record);
    PurchaseShopHandler::showPlacementPromotion(parent, record, "welcome");
    EXPECT_FALSE(PurchaseShopHandler::canShowPlacementPromotion("welcome"));
    // One answer of zero coins for each of the three calls above. A caller waiting for its
    // callback is therefore released even when there is nothing to buy.
    EXPECT_EQ(answers, (std::vector<std::pair<Currency, long long>>(3, {Currency::COINS, 0})));
    EXPECT_TRUE(parent->getChildren().empty());
    // Without a callback nothing is called at all.
    PurchaseShopHandler::endOfSpinNoWin(parent, 0, nullptr);
}

}  // namespace
