/*
 * Follows a paid purchase from the Java side's "onSuccess" answer, through the pending file and
 * the collect popup, to the credit in the wallet. Each test starts the store, plays the Java
 * answers in a chosen order and asks the handler which item is waiting to be collected. Restarting
 * the store between those steps shows which facts live in the file and the key-value store rather
 * than in memory. The wallet, the completed products, the transaction count and the pending file
 * are then compared, because a purchase is finished only when all four agree.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "commonui/CollectPopup.h"
#include "commonui/Currency.h"
#include "engine/scene/Scene.h"
#include "store/ShopItemModel.h"

namespace {

using namespace storetest;

constexpr const char* kGems = "com.vividoza.slots.gems50";
constexpr int kAppearSteps = 17;
// Adds up to 80 steps. The first test runs one more than this after the tap, before it reads the
// wallet and the completed products.
constexpr int kFlightAndDisappearSteps = 66 + 13 + 1;

// A paid purchase of 50 gems from the shipped catalogue, its collect popup shown on a scene.
class PendingPurchasesTest : public StoreTest {
protected:
    PendingPurchasesTest() { scene = harness.runScene(); }

    void applyProductList() {
        javaAnswers("onProductRequestSuccess", productList({productEntry(kGems, 1.99f, "$1.99")}));
    }
    // Asks for the pending item, opens its popup and returns the popup found among the scene's
    // children. It returns null both when nothing is pending and when no popup appeared, so
    // callers must assert on the result. EXPECT is used here because the ASSERT macros need a
    // function that returns void.
    CollectPopup* showCollect() {
        const ShopItemModel* item = PurchaseShopHandler::getPendingInAppPurchaseItem();
        EXPECT_NE(item, nullptr);
        if (item == nullptr) {
            return nullptr;
        }
        // The credit runs later, after the button is tapped, and it reaches the wallet through
        // this fixture.
        PurchaseShopHandler::showPendingPurchaseCollectPopup(
            scene, [this](Currency currency, long long amount) { wallet->credit(currency, amount); }, item);
        // The appearing steps are run here so that a caller can tap the button as soon as it has
        // the popup.
        harness.step(kAppearSteps);
        for (engine::Node* child : scene->getChildren()) {
            if (auto* popup = dynamic_cast<CollectPopup*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }
    // Reads the count from the key-value store, so that it can be checked across a restart: one
    // credit followed by a restart must still give 1, not 2.
    static int transactions() { return engine::KeyValueStore::getInstance()->getInt(IAPHandler::kTransactionNumKey); }

    engine::Scene* scene = nullptr;
};

TEST_F(PendingPurchasesTest, OnlyGemsAndCoinsItemsTurnIntoACurrency) {
    EXPECT_EQ(PurchaseShopHandler::shopItemRewardTypeToCurrency(ShopItemRewardType::GEMS), Currency::GEMS);
    EXPECT_EQ(PurchaseShopHandler::shopItemRewardTypeToCurrency(ShopItemRewardType::COINS), Currency::COINS);
    // An offer item is delivered by starting its offers, never by a collect popup.
    engine::testing::expectViolation(
        [] { PurchaseShopHandler::shopItemRewardTypeToCurrency(ShopItemRewardType::SPECIAL_OFFER); },
        "ShopItemRewardType can not be converted to Currency.");
}

TEST_F(PendingPurchasesTest, APurchasePaidBeforeACrashIsCollectedOnceAtTheNextStart) {
    startStore();
    javaAnswers("onSuccess", purchaseAnswer(kGems, "o-1"));
    restartStore();
    // The restarted store has sent its product request but has no answer yet, so the list has to
    // be delivered again for this run.
    EXPECT_EQ(shop()->getProductsVerificationState(), ProductsVerificationState::VERIFYING);
    applyProductList();
    CollectPopup* popup = showCollect();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPopupData(), CollectPopup::PopupData(LocalizationHandler::getLocalizedValue("shop_success", 0),
                                                             LocalizationHandler::getLocalizedValue("shop_success_text", 0),
                                                             50, Currency::GEMS));
    ASSERT_TRUE(harness.tap(harness.find("**/btnCollect")));
    harness.step(kFlightAndDisappearSteps + 1);
    EXPECT_EQ(wallet->getCurrentGems(), 50);
    EXPECT_EQ(done, std::vector<std::string>{kGems});
    EXPECT_EQ(transactions(), 1);
    EXPECT_TRUE(pendingFile().empty());
    EXPECT_EQ(PurchaseShopHandler::getPendingInAppPurchaseItem(), nullptr);
}

// Credited and marked in one write, then stopped before the record left the file: the next
// start offers nothing and completes the record once the product list is known.
TEST_F(PendingPurchasesTest, AStopBetweenTheCreditAndTheCompletionNeitherLosesNorRepeatsTheCredit) {
    startStore();
    applyProductList();
    javaAnswers("onSuccess", purchaseAnswer(kGems, "o-1"));
    ASSERT_NE(showCollect(), nullptr);
    ASSERT_TRUE(harness.tap(harness.find("**/btnCollect")));
    int frames = 0;
    // Stops on the first frame that shows the credit, which is the moment between crediting and
    // completing. The limit of 200 frames makes a credit that never comes fail at the assertion
    // below instead of looping forever.
    while (wallet->getCurrentGems() == 0 && frames++ < 200) {
        harness.step();
    }
    ASSERT_EQ(wallet->getCurrentGems(), 50);
    EXPECT_EQ(pendingFile().size(), 1u) << "still in the file as the credit is written";
    EXPECT_TRUE(done.empty());

    restartStore();
    EXPECT_EQ(PurchaseShopHandler::getPendingInAppPurchaseItem(), nullptr);
    EXPECT_EQ(pendingFile().size(), 1u);
    // The product list alone finishes the record: the product is reported as done and the file is
    // emptied, with no popup and no second credit.
    applyProductList();
    EXPECT_EQ(done, std::vector<std::string>{kGems});
    EXPECT_EQ(transactions(), 1);
    EXPECT_TRUE(pendingFile().empty());
    // Lets as many frames pass as a collect would need, so that a repeated credit would show up as
    // 100 gems or a second completed product.
    harness.step(kFlightAndDisappearSteps);
    EXPECT_EQ(wallet->getCurrentGems(), 50);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(PendingPurchasesTest, TheLaterItemOfASharedProductIsOfferedAndARecordWithoutItemWaits) {
    // The catalogue must be in the cache before the store starts, and its folder must exist before
    // the file can be written.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(files->getWritablePath() + IAPHandler::kFolder));
    const auto row = [](const char* objectId, int amount, const char* productId) {
        return Value(ValueMap{{"objectId", Value(objectId)}, {"RewardType", Value("gems")},
                              {"RewardAmount", Value(amount)}, {"ProductID_Android", Value(productId)}});
    };
    // Both rows sell the same product, for 100 and for 50 gems. The later row, "small", is the one
    // offered for it.
    ASSERT_TRUE(files->writeValueMap(
        ValueMap{{"results", Value(ValueVector{row("big", 100, kGems), row("small", 50, kGems)})}},
        PurchaseShopHandler::cachedCataloguePath()));
    startStore();
    applyProductList();
    // The catalogue has no row for this product, so there is no item to offer, yet order "o-1"
    // stays recorded.
    javaAnswers("onSuccess", purchaseAnswer("com.vividoza.slots.retired", "o-1"));
    EXPECT_EQ(PurchaseShopHandler::getPendingInAppPurchaseItem(), nullptr);
    javaAnswers("onSuccess", purchaseAnswer(kGems, "o-2"));
    const ShopItemModel* item = PurchaseShopHandler::getPendingInAppPurchaseItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_objectId, "small");
    // Removal goes by product id, so "o-2" leaves the file and the record of the other product is
    // untouched.
    PurchaseShopHandler::removeFromPending(kGems);
    EXPECT_EQ(PurchaseShopHandler::getPendingInAppPurchaseItem(), nullptr);
    EXPECT_EQ(orderIdsIn(pendingFile()), std::vector<std::string>{"o-1"});
}

// A remote row of no amount: no popup could show it, so the opener hears "nothing" at once and
// the purchase waits for a catalogue that grants something.
TEST_F(PendingPurchasesTest, AnItemGrantingNothingShowsNoCollectAndItsPurchaseWaits) {
    ShopItemModel nothing;
    nothing.m_productId = kGems;
    nothing.m_rewardType = ShopItemRewardType::GEMS;
    startStore();
    javaAnswers("onSuccess", purchaseAnswer(kGems, "o-1"));
    std::vector<std::pair<Currency, long long>> answers;
    PurchaseShopHandler::showPendingPurchaseCollectPopup(
        scene, [&](Currency currency, long long amount) { answers.emplace_back(currency, amount); }, &nothing);
    // No frame is stepped before this check, so the callback must have run inside the call. The
    // answer is zero coins even though the item is a gem item.
    EXPECT_EQ(answers, (std::vector<std::pair<Currency, long long>>{{Currency::COINS, 0}}));
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(orderIdsIn(pendingFile()), std::vector<std::string>{"o-1"});
}

}  // namespace
