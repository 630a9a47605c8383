/*
 * Opens the full shop popup on a made-up catalogue and checks what a player would see: which packs
 * fill the six cells, in what order, with which icons, and which tab is current. The tests pass
 * items straight to the popup, so neither the store nor its product list takes part. View events
 * are collected for the whole test, so each check first notes how many there are and reads only
 * the later ones. Closing the popup must answer the opener through the recorder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ShopPopupTestSupport.h"
#include "engine/testing/LogCapture.h"

namespace {

using namespace storetest;

// 8 coin packs, 4 gem packs, an offer and a coin pack kept out of the shop, in no price order.
std::vector<ShopItemModel> mixedCatalogue() {
    std::vector<ShopItemModel> items;
    // By falling price the order is coins3, coins1, coins5, coins6, coins2, coins7. The two
    // cheapest, coins4 at 1.99 and coins0 at 0.99, find no cell among the six.
    const float coinPrices[] = {0.99f, 49.99f, 4.99f, 99.99f, 1.99f, 19.99f, 9.99f, 2.99f};
    for (int i = 0; i < 8; ++i) {
        items.push_back(shopItem("coins" + std::to_string(i), ShopItemRewardType::COINS, coinPrices[i]));
    }
    const float gemPrices[] = {4.99f, 0.99f, 19.99f, 9.99f};
    for (int i = 0; i < 4; ++i) {
        items.push_back(shopItem("gems" + std::to_string(i), ShopItemRewardType::GEMS, gemPrices[i]));
    }
    // The offer and the hidden pack below cost more than any other item, so either one would take
    // the first cell if it slipped into a tab.
    items.push_back(shopItem("offer", ShopItemRewardType::SPECIAL_OFFER, 500.0f));
    ShopItemModel hidden = shopItem("hiddenCoins", ShopItemRewardType::COINS, 999.0f);
    hidden.m_isInShop = false;
    hidden.m_isInMiniShop = true;
    items.push_back(hidden);
    return items;
}

class PurchaseShopUITest : public ShopPopupTest {
protected:
    // The popup is put on the scene before it gets its items, then stepped until it has settled,
    // so that callers can read cells and tap buttons at once.
    PurchaseShopUI* showWith(const std::vector<ShopItemModel>& items, PurchaseShopUI::eShopType tab) {
        PurchaseShopUI* shop = PurchaseShopUI::create(recorder(), tab);
        EXPECT_NE(shop, nullptr);
        scene->addChild(shop);
        shop->showShopWithItems(items);
        harness.step(kSettleFrames);
        return shop;
    }
    engine::ui::Button* tab(PurchaseShopUI* shop, const char* name) {
        return harness.findAs<engine::ui::Button>(std::string("tabsNode/") + name, body(shop));
    }
    // The event list only grows during a test. Pass the count taken before the action to get the
    // ids viewed since then, in order.
    std::vector<std::string> viewedSince(size_t first) const {
        std::vector<std::string> ids;
        const auto viewed = businessEvents("content_view");
        for (size_t i = first; i < viewed.size(); ++i) {
            ids.push_back(viewed[i].at("content_id").asString());
        }
        return ids;
    }
};

TEST_F(PurchaseShopUITest, EachTabShowsItsLargestPacksFirstAndViewsEachShownCellOnce) {
    const struct {
        PurchaseShopUI::eShopType tab;
        std::vector<std::string> shown;
    } cases[] = {
        {PurchaseShopUI::eShopType::COINS, {"coins3", "coins1", "coins5", "coins6", "coins2", "coins7"}},
        {PurchaseShopUI::eShopType::GEMS, {"gems2", "gems3", "gems0", "gems1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        const size_t before = businessEvents("content_view").size();
        PurchaseShopUI* shop = showWith(mixedCatalogue(), c.tab);
        EXPECT_EQ(shownProducts(shop), c.shown);
        EXPECT_EQ(viewedSince(before), c.shown);
        // Cells without a pack stay in the list but are hidden: none for the coins tab, and 6 - 4
        // = 2 for gems.
        const size_t hidden = static_cast<size_t>(std::count_if(shop->getCells().begin(), shop->getCells().end(),
                                                                [](ShopCellUI* cell) { return !cell->isItemVisible(); }));
        EXPECT_EQ(hidden, 6 - c.shown.size());
        // Takes the first popup off the scene before the next case opens its own.
        shop->removeFromParent();
    }
    const auto viewed = businessEvents("content_view");
    // The last view is the cheapest gem pack, at 0.99. The amount is sent as text with six
    // decimals.
    EXPECT_EQ(viewed.back().at("amount").asString(), "0.990000");
    EXPECT_EQ(viewed.back().at("currency").asString(), "USD");
}

TEST_F(PurchaseShopUITest, SwitchingTabsSwapsTheCellsAndWhichTabIsCurrent) {
    PurchaseShopUI* shop = showWith(mixedCatalogue(), PurchaseShopUI::eShopType::COINS);
    // The divider's z order of 1 is the middle layer: the current tab is raised to 2 and the other
    // lowered to 0. The current tab is also disabled, so it cannot be selected again.
    const int z = harness.find("tabsNode/shopTabDevider", body(shop))->getLocalZOrder();
    EXPECT_EQ(z, 1);
    const auto expectCurrent = [&](const char* current, const char* other) {
        EXPECT_FALSE(tab(shop, current)->isEnabled());
        EXPECT_EQ(tab(shop, current)->getLocalZOrder(), z + 1);
        EXPECT_TRUE(tab(shop, other)->isEnabled());
        EXPECT_EQ(tab(shop, other)->getLocalZOrder(), z - 1);
    };
    expectCurrent("btnBuyCoins", "btnBuyGems");

    size_t before = businessEvents("content_view").size();
    EXPECT_TRUE(harness.tap(tab(shop, "btnBuyGems")));
    expectCurrent("btnBuyGems", "btnBuyCoins");
    EXPECT_EQ(shownProducts(shop), (std::vector<std::string>{"gems2", "gems3", "gems0", "gems1"}));
    EXPECT_EQ(viewedSince(before).size(), 4u);

    // Counted afresh, because going back to a tab reports its cells again: the six coin packs are
    // viewed a second time.
    before = businessEvents("content_view").size();
    EXPECT_TRUE(harness.tap(tab(shop, "btnBuyCoins")));
    expectCurrent("btnBuyCoins", "btnBuyGems");
    EXPECT_EQ(viewedSince(before).size(), 6u);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(PurchaseShopUITest, ASecondCatalogueReplacesTheFirstInsteadOfDoublingIt) {
    PurchaseShopUI* shop = showWith(mixedCatalogue(), PurchaseShopUI::eShopType::GEMS);
    // Runs on an open popup that already has cells. If the new items were appended, each gem pack
    // would show twice.
    shop->showShopWithItems(mixedCatalogue());
    EXPECT_EQ(shownProducts(shop), (std::vector<std::string>{"gems2", "gems3", "gems0", "gems1"}));
}

TEST_F(PurchaseShopUITest, TheThirdCoinCellShowsIconTwoAndGemCellsTheGemIcons) {
    PurchaseShopUI* shop = showWith(mixedCatalogue(), PurchaseShopUI::eShopType::COINS);
    EXPECT_EQ(iconsShown(shop, 2), (std::vector<int>{2}));
    shop->selectShop(PurchaseShopUI::eShopType::GEMS);
    // Gem icons follow the six coin icons, so cell 0 shows icon 6 and cell 3 shows icon 6 + 3 = 9.
    EXPECT_EQ(iconsShown(shop, 0), (std::vector<int>{6}));
    EXPECT_EQ(iconsShown(shop, 3), (std::vector<int>{9}));
}

TEST_F(PurchaseShopUITest, AShopWithoutTheFreeCoinsButtonLogsItOnceAndStillWorks) {
    // Must come before the popup is created, so that the scene it loads already lacks the button.
    withoutNode("ModuleInappPurchaseResources/Shop.csb", "btnCollect");
    engine::testing::LogCapture log;
    const size_t lookups = failedLookups();
    PurchaseShopUI* shop = showWith(mixedCatalogue(), PurchaseShopUI::eShopType::COINS);
    EXPECT_EQ(failedLookups(), lookups + 1);
    EXPECT_TRUE(log.anyContains("\"btnCollect\""));
    // Both calls have no button to act on and must leave the popup working.
    shop->hideFreeCoinsButton();
    shop->showFreeCoinsButton();
    EXPECT_EQ(shownProducts(shop).size(), 6u);
    harness.pressBack();
    harness.step(kSettleFrames);
    // Closing with the back key still answers the opener, once, with zero coins.
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
}

}  // namespace
