#include <gtest/gtest.h>

#include "commonui/Currency.h"
#include "engine/testing/ContractAssertions.h"
#include "store/PurchaseShopHandler.h"
#include "store/ShopItemModel.h"

namespace {

class PendingPurchasesTest : public engine::testing::ContractTest {};

TEST_F(PendingPurchasesTest, OnlyGemsAndCoinsItemsTurnIntoACurrency) {
    EXPECT_EQ(PurchaseShopHandler::shopItemRewardTypeToCurrency(ShopItemRewardType::GEMS), Currency::GEMS);
    EXPECT_EQ(PurchaseShopHandler::shopItemRewardTypeToCurrency(ShopItemRewardType::COINS), Currency::COINS);
    // An offer item is delivered by starting its offers, never by a collect popup.
    engine::testing::expectViolation(
        [] { PurchaseShopHandler::shopItemRewardTypeToCurrency(ShopItemRewardType::SPECIAL_OFFER); },
        "ShopItemRewardType can not be converted to Currency.");
}

}  // namespace
