#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commonui/Currency.h"
#include "core/Singleton.h"
#include "store/ShopItemModel.h"

class IAPPromoManager;
class IEngineDelegate;

namespace engine {
class Node;
}

// What the views ask of the store: whether its in-app products are verified (buy buttons are
// enabled only then) and which time-limited promotion runs. The product request itself and the
// promotions' configuration belong to the shop; here they only report their outcome.
// Main thread only.
class PurchaseShopHandler : public Singleton<PurchaseShopHandler> {
public:
    // Start-up: keeps the player's wallet as the store sees it and asks the Java part's purchase
    // class to initialise ("initialize" of "com/modules/inapppurchase/InAppPurchaseHandler").
    static void initialize(const std::shared_ptr<IEngineDelegate>& engine);
    const std::shared_ptr<IEngineDelegate>& getEngineDelegate() const { return m_engineDelegate; }

    bool isProductsVerified() const { return m_isProductsVerified; }
    // The product request succeeded: the products count as verified from now on and
    // "ShopProductsRequestSuccessEvent" is dispatched without user data.
    void onProductsRequestSuccess();

    void addPromotion(std::shared_ptr<IAPPromoManager> promotion);
    // The first promotion that is time-limited, first-time and active; null when none is.
    std::shared_ptr<IAPPromoManager> getActiveTimeLimitedIAPPromotion() const;

    // --- Shops and pending purchases ------------------------------------------------------
    // Called when a shop, promotion or collect popup ends; (COINS, 0) means nothing was bought.
    using RewardCallback = std::function<void(Currency, long long)>;

    // There are no shop or promotion screens: nothing is shown and each answers at once
    // (COINS, 0), as a shop closed without a purchase.
    static void showPurchaseShopUI(engine::Node* parent, const RewardCallback& callback, int shopType);
    static void showMiniShopUI(engine::Node* parent, const RewardCallback& callback);
    static void showCurrentActiveTimeLimitedPromotion(engine::Node* parent, const RewardCallback& callback);
    // After a spin that won nothing: the low-coins promotion when one is active and the credits
    // are at most its threshold, reporting what was bought; otherwise (COINS, 0) at once. No
    // low-coins promotion is configured, so none is active.
    static void endOfSpinNoWin(engine::Node* parent, long long credits, const RewardCallback& callback);

    // The catalogue item of a paid but undelivered purchase. No purchase is stored, so none is
    // pending: null.
    static const ShopItemModel* getPendingInAppPurchaseItem();
    // Completes the pending purchase of the product; nothing when none is pending.
    static void removeFromPending(const std::string& productId);
    // A collect popup ("shop_success", "shop_success_text") for the item's amount; collecting
    // completes the purchase first, then reports (currency, amount).
    static void showPendingPurchaseCollectPopup(engine::Node* parent, const RewardCallback& callback,
                                                const ShopItemModel* item);
    // Gems and coins items only: "ShopItemRewardType can not be converted to Currency."
    static Currency shopItemRewardTypeToCurrency(ShopItemRewardType type);
    // The reward types a catalogue row names, by their lower-case texts.
    static const std::map<std::string, ShopItemRewardType> m_stringToShopItemRewardType;

    PurchaseShopHandler(const PurchaseShopHandler&) = delete;
    PurchaseShopHandler& operator=(const PurchaseShopHandler&) = delete;

private:
    friend class Singleton<PurchaseShopHandler>;
    PurchaseShopHandler() = default;

    bool m_isProductsVerified = false;
    std::shared_ptr<IEngineDelegate> m_engineDelegate;
    std::vector<std::shared_ptr<IAPPromoManager>> m_promotions;
};
