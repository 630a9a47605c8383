#pragma once

#include <string>

#include "shell/PopUpTask.h"

class PlayerProgressManager;
struct ShopItemModel;

// Delivers every paid but undelivered purchase, one pass per purchase, before
// the queue goes on: a coins or gems item through the store's collect popup, an
// offer item by starting its special offer and its wheel offer. Nothing is
// delivered while the store's products are not verified. A pass that finds the
// purchase it just delivered still pending stops the link, so a purchase the
// store does not let go cannot hold the queue; it stays for a later link.
class PendingPurchasePopupLink : public PopUpTask {
public:
    static constexpr int kProductsVerified = 1;
    static constexpr const char* kLogTag = "PendingPurchasePopupLink";

    explicit PendingPurchasePopupLink(PlayerProgressManager& playerProgressManager);
    // One delivery pass; the link runs the next one itself after each delivered
    // item.
    void process() override;

    void activateSpecialOfferByIAPObjectId(const ShopItemModel* item);
    void activateWheelSpinSpecialOfferByIAPObjectId(const ShopItemModel* item);
    void showPendingPurchaseCollectPopup(const ShopItemModel* item);

private:
    // Both offers answered: the purchase leaves the pending list only now, so a
    // stop before that keeps it for a later delivery.
    void onOfferAnswered();

    PlayerProgressManager& m_playerProgressManager;
    bool m_isSpecialOfferActivated = false;
    bool m_isWheelSpinOfferActivated = false;
    std::string m_deliveredProductId;  // of the pass that runs or ran last
};
