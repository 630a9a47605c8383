#pragma once

#include <memory>
#include <vector>

class IAPPromoManager;

// What the views ask of the store: whether its in-app products are verified (buy buttons are
// enabled only then) and which time-limited promotion runs. The product request itself and the
// promotions' configuration belong to the shop; here they only report their outcome.
// Main thread only.
class PurchaseShopHandler {
public:
    static PurchaseShopHandler* getInstance();
    static void destroyInstance();

    bool isProductsVerified() const { return m_isProductsVerified; }
    // The product request succeeded: the products count as verified from now on and
    // "ShopProductsRequestSuccessEvent" is dispatched without user data.
    void onProductsRequestSuccess();

    void addPromotion(std::shared_ptr<IAPPromoManager> promotion);
    // The first promotion that is time-limited, first-time and active; null when none is.
    std::shared_ptr<IAPPromoManager> getActiveTimeLimitedIAPPromotion() const;

    PurchaseShopHandler(const PurchaseShopHandler&) = delete;
    PurchaseShopHandler& operator=(const PurchaseShopHandler&) = delete;

private:
    PurchaseShopHandler() = default;

    static PurchaseShopHandler* s_instance;

    bool m_isProductsVerified = false;
    std::vector<std::shared_ptr<IAPPromoManager>> m_promotions;
};
