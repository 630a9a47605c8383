#include "store/PurchaseShopHandler.h"

#include "commonui/CollectPopup.h"
#include "commonui/CommonModuleUtils.h"
#include "core/IEngineDelegate.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "store/IAPPromoManager.h"
#include "store/PurchaseShopListener.h"

const std::map<std::string, ShopItemRewardType> PurchaseShopHandler::m_stringToShopItemRewardType = {
    {"gems", ShopItemRewardType::GEMS},
    {"coins", ShopItemRewardType::COINS},
    {"special_offer", ShopItemRewardType::SPECIAL_OFFER},
};

void PurchaseShopHandler::initialize(const std::shared_ptr<IEngineDelegate>& engine) {
    getInstance()->m_engineDelegate = engine;
    CommonModuleUtils::setupEasyNDK("com/modules/inapppurchase/InAppPurchaseHandler", "initialize", false);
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

namespace {

void reportNothingBought(const PurchaseShopHandler::RewardCallback& callback) {
    if (callback) {
        callback(Currency::COINS, 0);
    }
}

}  // namespace

void PurchaseShopHandler::showPurchaseShopUI(engine::Node* /*parent*/, const RewardCallback& callback,
                                             int /*shopType*/) {
    reportNothingBought(callback);
}

void PurchaseShopHandler::showMiniShopUI(engine::Node* /*parent*/, const RewardCallback& callback) {
    reportNothingBought(callback);
}

void PurchaseShopHandler::showCurrentActiveTimeLimitedPromotion(engine::Node* /*parent*/,
                                                                const RewardCallback& callback) {
    reportNothingBought(callback);
}

void PurchaseShopHandler::endOfSpinNoWin(engine::Node* /*parent*/, long long /*credits*/,
                                         const RewardCallback& callback) {
    reportNothingBought(callback);
}

const ShopItemModel* PurchaseShopHandler::getPendingInAppPurchaseItem() { return nullptr; }

void PurchaseShopHandler::removeFromPending(const std::string& /*productId*/) {}

void PurchaseShopHandler::showPendingPurchaseCollectPopup(engine::Node* parent, const RewardCallback& callback,
                                                          const ShopItemModel* item) {
    CollectPopup::create(parent, "shop_success", "shop_success_text", item->m_rewardAmount,
                         shopItemRewardTypeToCurrency(item->m_rewardType),
                         [callback, productId = item->m_productId](Currency currency, long long amount) {
                             removeFromPending(productId);
                             if (callback) {
                                 callback(currency, amount);
                             }
                         });
}

Currency PurchaseShopHandler::shopItemRewardTypeToCurrency(ShopItemRewardType type) {
    switch (type) {
        case ShopItemRewardType::GEMS:
            return Currency::GEMS;
        case ShopItemRewardType::COINS:
            return Currency::COINS;
        default:
            GAME_ASSERT(false, "ShopItemRewardType can not be converted to Currency.");
            return Currency::COINS;
    }
}
