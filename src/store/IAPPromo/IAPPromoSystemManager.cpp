#include "store/IAPPromo/IAPPromoSystemManager.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "store/IAPPromoManager.h"

std::shared_ptr<IAPPromoManager> IAPPromoSystemManager::getActiveTimeLimitedIAPPromotion() const {
    for (const auto& [name, promotion] : m_promotions) {
        if (promotion->isTimeLimited() && promotion->isFirstTime() && promotion->isActive()) {
            return promotion;
        }
    }
    return nullptr;
}

std::shared_ptr<IAPPromoManager> IAPPromoSystemManager::getIapPromotionWithName(const std::string& name) const {
    const auto found = m_promotions.find(CommonModuleUtils::toLower(name));
    return found != m_promotions.end() ? found->second : nullptr;
}

void IAPPromoSystemManager::registerPromotionForTesting(const std::string& name,
                                                        std::shared_ptr<IAPPromoManager> promotion) {
    m_promotions[CommonModuleUtils::toLower(name)] = std::move(promotion);
}
