/*
 * Ties an object's purchase handlers to the engine's event dispatcher: adding registers one
 * listener per store event and keeps its pointer in a list, and removal, which the destructor also
 * runs, walks that list and empties it.
 */
#include "store/PurchaseShopListener.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

PurchaseShopListener::~PurchaseShopListener() { removePurchaseShopListeners(); }

void PurchaseShopListener::addPurchaseListeners() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Each row pairs an event name with a pointer to a virtual member, so calling through it
    // reaches the derived class's override.
    const struct {
        const char* name;
        void (PurchaseShopListener::*handler)(engine::CustomEvent*);
    } events[] = {
        {ShopSucceedEvent, &PurchaseShopListener::onPurchaseSuccess},
        {ShopFailedEvent, &PurchaseShopListener::onPurchaseFail},
        {ShopCancelledEvent, &PurchaseShopListener::onPurchaseCancel},
        {ShopProductsRequestSuccessEvent, &PurchaseShopListener::onProductsRequestSuccess},
        {ShopProductsRequestFailEvent, &PurchaseShopListener::onProductsRequestFail},
    };
    for (const auto& event : events) {
        // The handler pointer is copied into the lambda because the table is gone once this
        // function returns; `this` is captured raw, so the listener must not outlive the object.
        engine::CustomEventListener* listener = engine::CustomEventListener::create(
            event.name, [this, handler = event.handler](engine::CustomEvent* custom) { (this->*handler)(custom); });
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
        m_listeners.push_back(listener);
    }
}

void PurchaseShopListener::removePurchaseShopListeners() {
    if (m_listeners.empty()) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* dispatcher = director != nullptr ? director->getEventDispatcher() : nullptr;
    for (engine::EventListener* listener : m_listeners) {
        if (dispatcher != nullptr) {
            dispatcher->removeEventListener(listener);
        }
    }
    // Emptied even without a dispatcher, so a second call returns at once.
    m_listeners.clear();
}
