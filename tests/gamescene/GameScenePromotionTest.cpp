/*
 * Checks when the low-coins offer pops up after a spin. Set-up loads one promotion and gives it
 * its two store items before the level is entered; a helper then stages a loss with the credits
 * exactly at the limit and runs the promotion step through the scene's command queue. The test
 * does this once in the base game and once in free spins, reading the result from the popup layer
 * and the promotion's impression count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "commonui/ResolutionSelector.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Button.h"
#include "hud/PopupLayer.h"
#include "store/IAPPromo/IAPPromoUI.h"
#include "store/IAPPromoManager.h"
#include "store/PurchaseShopHandler.h"
#include "support/GameSceneFixture.h"
#include "support/PurchasePromotions.h"

namespace {

using engine::Value;

// Serves as both the promotion's limit and the player's credits, so the tests sit right on the
// boundary. It must fit an int, as the promotion row casts it.
constexpr long long kThreshold = 5000;

ShopItemModel coins(const std::string& objectId, int64_t amount) {
    ShopItemModel item;
    item.m_objectId = objectId;
    item.m_productId = "product." + objectId;
    item.m_rewardType = ShopItemRewardType::COINS;
    item.m_rewardAmount = amount;
    item.m_price = 1.99f;
    return item;
}

// Level 1 entered and idle, with a low-coins promotion whose items were found, offered on every
// losing spin at or below 5,000 credits.
class GameScenePromotionTest : public gamescenetest::GameSceneTest {
protected:
    void SetUp() override {
        // The popup's default scenes, as the store's start-up adds them.
        engine::FileUtils::getInstance()->addSearchPath("ModuleInappPurchaseResources");
        IAPPromoSystemManager* promotions = test_support::loadPromotions({test_support::promotionRow(
            "Low", {{"Type", Value("lowcoins")},
                    {"Offer", Value("coins")},
                    {"IAP1", Value("a")},
                    {"IAP2", Value("b")},
                    {"LowCoinsValue", Value(static_cast<int>(kThreshold))}})});
        PurchaseShopHandler::getInstance()->onProductsRequestSuccess();  // the store's product list is in
        // The map keys must match the row's IAP1 and IAP2 values, "a" and "b".
        promotions->getIapPromotionWithName("Low")->validateStoreItems({{"a", coins("a", 1000)}, {"b", coins("b", 2000)}});
        enterScene();
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        // The scene goes first, while the handler holding the promotions still exists.
        destroyScene();
        PurchaseShopHandler::destroyInstance();
        ResolutionSelector::reset();
    }

    // A losing outcome drawn, the credits at the threshold, then the after-spin promotion step.
    void loseAtTheThreshold() {
        ASSERT_TRUE(drawOutcomeUntil([this] { return spinWin() == 0; }));
        // The call takes a difference, not a balance: 12,000 credits give a change of -7,000.
        parts->player.changeCreditsBy(kThreshold - parts->player.getCurrentCredits(), false, false, false);
        scene->addLowCoinsPromotionCommandToCommandQueue();
        scene->getCommandQueue().start();
        // A fixed number of frames, because an open offer keeps the queue from emptying.
        harness.step(40);
    }
    std::vector<IAPPromoUI*> offers() const {
        std::vector<IAPPromoUI*> found;
        for (engine::Node* child : scene->getPopupLayer()->getChildren()) {
            if (auto* popup = dynamic_cast<IAPPromoUI*>(child)) {
                found.push_back(popup);
            }
        }
        return found;
    }
};

TEST_F(GameScenePromotionTest, ALosingBaseSpinAtTheThresholdOffersThePromotionAndALosingFreeSpinDoesNot) {
    loseAtTheThreshold();
    // Fatal on failure, since the tap below indexes the first offer.
    ASSERT_EQ(offers().size(), 1u);
    EXPECT_FALSE(scene->getCommandQueue().isEmpty()) << "the step waits for the popup";
    harness.tap(offers()[0]->getCloseButton());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(offers().empty());
    EXPECT_EQ(parts->player.getCurrentCredits(), kThreshold) << "nothing bought, nothing paid";

    enterGameMode("FreeSpins");
    ASSERT_TRUE(scene->isInFreeSpinMode());
    // Taken after the first offer, so an unchanged count shows that the free spin added no
    // impression.
    const int impressions = PurchaseShopHandler::getInstance()
                                ->getIAPPromoSystemManager()
                                ->getIapPromotionWithName("Low")
                                ->getSessionImpressions();
    loseAtTheThreshold();
    EXPECT_TRUE(offers().empty());
    EXPECT_EQ(PurchaseShopHandler::getInstance()->getIAPPromoSystemManager()->getIapPromotionWithName("Low")
                  ->getSessionImpressions(),
              impressions);
    leaveGameModes();
}

}  // namespace
