#pragma once

#include <cstdint>
#include <string>

// What a catalogue item grants: gems, coins, or the activation of offers.
enum class ShopItemRewardType : int { GEMS = 0, COINS = 1, SPECIAL_OFFER = 2 };

// One item of the shop catalogue, a plain copyable record.
struct ShopItemModel {
    bool m_isInShop = true;
    std::string m_objectId;  // the id by which promotions and offers name the item
    int64_t m_rewardAmount = 0;
    ShopItemRewardType m_rewardType = ShopItemRewardType::GEMS;
    std::string m_productId;  // the platform store's id, the key of the pending purchases
    bool m_isBestValue = false;
    bool m_isPopular = false;
    std::string m_currencyCode;
    std::string m_currencySymbol;
};
