#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct ShopItemModel;
class IAPPromoManager;

// The registry of the purchase promotions, owned by the store: promotions by their lower-case
// names, and the store's three questions about them. No promotion table is read yet, so the
// registry starts empty and stays so: initialize and validatePromotions do nothing and every
// lookup answers none, which sends each promotion entry point of the store down its "nothing
// to show" branch. Tests register promotions by hand. Main thread only.
class IAPPromoSystemManager {
public:
    IAPPromoSystemManager() = default;
    IAPPromoSystemManager(const IAPPromoSystemManager&) = delete;
    IAPPromoSystemManager& operator=(const IAPPromoSystemManager&) = delete;

    void initialize() {}
    // Called with the catalogue once the product list was applied.
    void validatePromotions(const std::vector<ShopItemModel>& /*shopItems*/) {}

    // The first promotion in name order that is time-limited, first-time and active.
    std::shared_ptr<IAPPromoManager> getActiveTimeLimitedIAPPromotion() const;
    // No low-coins promotion exists yet: none.
    std::shared_ptr<IAPPromoManager> getActiveLowCoinPromotion() const { return nullptr; }
    // Whatever the letter case of the name.
    std::shared_ptr<IAPPromoManager> getIapPromotionWithName(const std::string& name) const;

    // Tests: registers a promotion under the lower-case form of the name, replacing any there.
    void registerPromotionForTesting(const std::string& name, std::shared_ptr<IAPPromoManager> promotion);

private:
    std::map<std::string, std::shared_ptr<IAPPromoManager>> m_promotions;
};
