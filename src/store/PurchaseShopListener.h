#pragma once

// Names of the store's custom events that views listen to.
struct PurchaseShopListener {
    // Dispatched without user data when the store's product request succeeded and its
    // products became verified; buy buttons wait for it.
    static constexpr const char* ShopProductsRequestSuccessEvent = "ShopProductsRequestSuccessEvent";
};
