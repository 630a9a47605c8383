#include "store/PurchaseShopHandler.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "store/IAPPromoManager.h"
#include "store/PurchaseShopListener.h"

PurchaseShopHandler* PurchaseShopHandler::s_instance = nullptr;

PurchaseShopHandler* PurchaseShopHandler::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new PurchaseShopHandler();
    }
    return s_instance;
}

void PurchaseShopHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void PurchaseShopHandler::onProductsRequestSuccess() {
    m_isProductsVerified = true;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        PurchaseShopListener::ShopProductsRequestSuccessEvent);
}

void PurchaseShopHandler::addPromotion(std::shared_ptr<IAPPromoManager> promotion) {
    m_promotions.push_back(std::move(promotion));
}

std::shared_ptr<IAPPromoManager> PurchaseShopHandler::getActiveTimeLimitedIAPPromotion() const {
    for (const auto& promotion : m_promotions) {
        if (promotion->isTimeLimited() && promotion->isFirstTime() && promotion->isActive()) {
            return promotion;
        }
    }
    return nullptr;
}
