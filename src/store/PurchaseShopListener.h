#pragma once

#include <vector>

namespace engine {
class CustomEvent;
class EventListener;
}  // namespace engine

// The base of every popup and dialog that reacts to the store's purchase events. The events
// are dispatched synchronously: the Product or message they carry lives only during the call,
// so a listener that keeps it copies it.
class PurchaseShopListener {
public:
    // A purchase ended: delivered (user data: the Product), failed (the message, a
    // std::string) or cancelled by the player (the Product).
    static constexpr const char* ShopSucceedEvent = "ShopSucceedEvent";
    static constexpr const char* ShopFailedEvent = "ShopFailedEvent";
    static constexpr const char* ShopCancelledEvent = "ShopCancelledEvent";
    // Without user data: the product list was applied to the catalogue, so buy buttons may
    // enable; or the product request failed and will be retried.
    static constexpr const char* ShopProductsRequestSuccessEvent = "ShopProductsRequestSuccessEvent";
    static constexpr const char* ShopProductsRequestFailEvent = "ShopProductsRequestFailEvent";

    PurchaseShopListener() = default;
    PurchaseShopListener(const PurchaseShopListener&) = delete;
    PurchaseShopListener& operator=(const PurchaseShopListener&) = delete;

    virtual void onPurchaseSuccess(engine::CustomEvent* /*event*/) {}
    virtual void onPurchaseFail(engine::CustomEvent* /*event*/) {}
    virtual void onPurchaseCancel(engine::CustomEvent* /*event*/) {}
    virtual void onProductsRequestSuccess(engine::CustomEvent* /*event*/) {}
    virtual void onProductsRequestFail(engine::CustomEvent* /*event*/) {}
    // Removes what this listener registered.
    virtual ~PurchaseShopListener();

    // Five listeners at fixed priority 1, one per event, calling the handlers above. A second
    // call registers five more: each event then arrives twice.
    void addPurchaseListeners();
    void removePurchaseShopListeners();

protected:
    std::vector<engine::EventListener*> m_listeners;
};
