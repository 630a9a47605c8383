#pragma once

#include <cstdint>
#include <string>

// What a catalogue item grants: gems, coins, or the activation of offers.
enum class ShopItemRewardType : int { GEMS = 0, COINS = 1, SPECIAL_OFFER = 2 };

// One item of the shop catalogue, a plain copyable record. The store fields (currency, price
// and its text) stay at their placeholders until the store's product list arrives.
struct ShopItemModel {
    // A price no real pack has, so that free percents computed before the product list arrives
    // only reflect the amounts.
    static constexpr float kUnknownPrice = 12999.34f;

    bool m_isInShop = true;  // shown in the tabbed shop
    std::string m_objectId;  // the id by which promotions and offers name the item
    int64_t m_rewardAmount = 0;
    ShopItemRewardType m_rewardType = ShopItemRewardType::GEMS;
    std::string m_productId;  // the platform store's id, the key of the pending purchases
    bool m_isBestValue = false;
    bool m_isPopular = false;
    std::string m_currencyCode;
    std::string m_currencySymbol;
    float m_price = kUnknownPrice;
    std::string m_priceText;
    float m_freePercent = 0.0f;  // a non-negative multiple of 5
    bool m_isInMiniShop = false;
};
