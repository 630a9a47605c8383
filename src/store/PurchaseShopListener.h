#pragma once

// Names of the store's custom events that views listen to. None carries user data.
struct PurchaseShopListener {
    // A purchase ended: delivered, failed or cancelled by the player.
    static constexpr const char* ShopSucceedEvent = "ShopSucceedEvent";
    static constexpr const char* ShopFailedEvent = "ShopFailedEvent";
    static constexpr const char* ShopCancelledEvent = "ShopCancelledEvent";
    // Dispatched without user data when the store's product request succeeded and its
    // products became verified; buy buttons wait for it.
    static constexpr const char* ShopProductsRequestSuccessEvent = "ShopProductsRequestSuccessEvent";
    static constexpr const char* ShopProductsRequestFailEvent = "ShopProductsRequestFailEvent";
};
