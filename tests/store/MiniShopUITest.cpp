/*
 * Checks which packs the mini shop offers and that one visit gives one answer, whether it ends by
 * closing, by a purchase or through the full shop. The first test feeds MiniShopUI a catalogue of
 * its own to see the choice of packs and icons; the others verify the fixture's catalogue and open
 * the shop through PurchaseShopHandler. Popups need frames to settle after opening and closing, so
 * the harness is stepped before buttons are pressed and before answers are compared.
 */
#include <gtest/gtest.h>

#include "ShopPopupTestSupport.h"

namespace {

using namespace storetest;

// Same as shopItem but marked for the mini shop; in the first test packs without the mark serve
// only to fill free places.
ShopItemModel miniItem(const std::string& id, ShopItemRewardType type, float price) {
    ShopItemModel item = shopItem(id, type, price);
    item.m_isInMiniShop = true;
    return item;
}

class MiniShopUITest : public ShopPopupTest {
protected:
    MiniShopUI* showWith(const std::vector<ShopItemModel>& items) {
        MiniShopUI* shop = MiniShopUI::create(recorder());
        EXPECT_NE(shop, nullptr);
        // The shop joins the scene before it gets its items, and the frames stepped afterwards let
        // it settle before its cells are read.
        scene->addChild(shop);
        shop->showShopWithItems(items);
        harness.step(kSettleFrames);
        return shop;
    }
};

TEST_F(MiniShopUITest, TheMiniShopChoosesItsPacksAndAlwaysShowsTheOddIcons) {
    const struct {
        const char* what;
        std::vector<ShopItemModel> catalogue;
        std::vector<std::string> shown;
        std::vector<int> icons;
    } cases[] = {
        {"five mini packs: the three dearest",
         {miniItem("m1", ShopItemRewardType::COINS, 1), miniItem("m2", ShopItemRewardType::COINS, 5),
          miniItem("m3", ShopItemRewardType::COINS, 2), miniItem("m4", ShopItemRewardType::COINS, 9),
          miniItem("m5", ShopItemRewardType::COINS, 3), shopItem("s1", ShopItemRewardType::COINS, 50)},
         {"m4", "m2", "m5"},
         {1, 3, 5}},
        {"one mini pack topped up by the first shop packs",
         {shopItem("s1", ShopItemRewardType::GEMS, 1), shopItem("s2", ShopItemRewardType::GEMS, 3),
          miniItem("m1", ShopItemRewardType::GEMS, 2), shopItem("s3", ShopItemRewardType::GEMS, 99),
          shopItem("s4", ShopItemRewardType::GEMS, 98)},
         {"s2", "m1", "s1"},
         {7, 9, 11}},
    };
    // In the first case the prices 9, 5 and 3 win among the mini packs, and s1 at 50 is left out
    // because enough marked packs exist. In the second, m1 is joined by s1 and s2, the first in
    // catalogue order, although s3 and s4 cost more. The three are then shown dearest first: 3, 2,
    // 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MiniShopUI* shop = showWith(c.catalogue);
        EXPECT_EQ(shownProducts(shop), c.shown);
        for (int i = 0; i < 3; ++i) {
            // Comparing the whole list shows that exactly one icon is visible in each cell.
            EXPECT_EQ(iconsShown(shop, i), (std::vector<int>{c.icons[static_cast<size_t>(i)]}));
        }
        // Clears the scene of this shop before the next case adds its own.
        shop->removeFromParent();
    }
}

TEST_F(MiniShopUITest, SeeMoreOpensTheTabbedShopOnCoinsWhichAloneAnswers) {
    verifyCatalogue();
    PurchaseShopHandler::showMiniShopUI(scene, recorder());
    MiniShopUI* mini = only<MiniShopUI>();
    ASSERT_NE(mini, nullptr);
    harness.step(kSettleFrames);
    pressButton(mini, "btnSeeMoreMask/btnSeeMore");
    harness.step(kSettleFrames);
    // The mini shop is gone but has not answered. The duty to answer passes to the tabbed shop, so
    // the caller does not hear twice.
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(childrenOf<MiniShopUI>(scene).empty());
    PurchaseShopUI* shop = only<PurchaseShopUI>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopType(), PurchaseShopUI::eShopType::COINS);
    harness.step(kSettleFrames);
    harness.pressBack();
    harness.step(kSettleFrames);
    // One answer for the whole visit, given when the tabbed shop closes.
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
}

TEST_F(MiniShopUITest, ClosingTheMiniShopAnswersNothingBoughtOnce) {
    verifyCatalogue();
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        // Both ways of closing share one fixture, so the first round's answer must not count in
        // the second.
        rewards.clear();
        PurchaseShopHandler::showMiniShopUI(scene, recorder());
        MiniShopUI* mini = only<MiniShopUI>();
        ASSERT_NE(mini, nullptr);
        harness.step(kSettleFrames);
        if (backKey) {
            harness.pressBack();
        } else {
            pressButton(mini, "btnClose");
        }
        harness.step(kSettleFrames);
        EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
        EXPECT_TRUE(scene->getChildren().empty());
    }
}

TEST_F(MiniShopUITest, APurchaseInTheMiniShopIsCollectedAndAnsweredOnce) {
    verifyCatalogue();
    PurchaseShopHandler::showMiniShopUI(scene, recorder());
    MiniShopUI* mini = only<MiniShopUI>();
    harness.step(kSettleFrames);
    // The shop itself decides which pack stands in the first cell, so its product is read from
    // there for the purchase answer to name the same one.
    const std::string product = mini->getCells().at(0)->getItem().m_productId;
    buyCell(mini, 0);
    javaAnswers("onSuccess", purchaseAnswer(product, "o-1"));
    harness.step(kSettleFrames);
    EXPECT_TRUE(harness.tap(harness.find("centerContainer/popupContent/btnCollect", only<CollectPopup>()->getPopupLayer())));
    harness.step(120);
    ASSERT_EQ(rewards.size(), 1u);
    // The amount depends on the pack that was chosen, so only its sign is checked, together with
    // the single answer.
    EXPECT_GT(rewards[0].second, 0);
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
