/*
 * Shows the named purchase promotion and, when it closes, credits the purchased amount before
 * completing the task.
 */
#include "ads/Placement/PlacementModules/PlacementIAPPromoHandler.h"

#include "ads/PlacementHandler.h"
#include "core/IEngineDelegate.h"
#include "store/PurchaseShopHandler.h"

void PlacementIAPPromoHandler::handlePlacementTask(const std::string& /*placementName*/, const std::string& /*taskType*/,
                                                   const CurrentPlacementEndCB& callback, engine::Node* parent) {
    m_callback = callback;
    // Both checks must pass, otherwise the task reports at once and the run moves on.
    if (!PurchaseShopHandler::canShowPlacementPromotion(m_promotionName) ||
        !PurchaseShopHandler::getInstance()->isProductsVerified()) {
        report(false, false);
        return;
    }
    PurchaseShopHandler::showPlacementPromotion(
        parent,
        [done = callback](Currency currency, long long amount) {
            // The delegate is looked up when the promotion closes, not captured when it opens, so
            // a start-up in between is taken into account. creditReward accepts the null that
            // remains without a delegate.
            creditReward(PlacementHandler::getEngineDelegate().get(), currency, amount);
            done(false, true);
        },
        m_promotionName);
}

void PlacementIAPPromoHandler::creditReward(IEngineDelegate* wallet, Currency currency, long long amount) {
    // The whole amount goes to the wallet, as the low-currency popup credits it: a pointer-sized
    // event slot would cut it to 32 bits.
    if (amount <= 0 || wallet == nullptr) {
        return;
    }
    // Anything other than GEMS is paid out as credits.
    if (currency == Currency::GEMS) {
        wallet->addGems(amount, true, false, true);
    } else {
        wallet->addCredits(amount, true, false, true);
    }
}
