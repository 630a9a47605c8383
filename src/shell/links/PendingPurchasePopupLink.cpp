/*
 * Works through pending purchases one at a time, using process() as a loop driven by callbacks. A
 * pass fetches the pending item, notes its product id and either opens the collect popup or starts
 * two offers, whose answers call process() again. The link completes when nothing is pending, the
 * products are not verified, a needed handler is unbound or the same product comes up twice in a
 * row. m_deliveredProductId ties the passes together: it detects a repeat, names the purchase to
 * remove and filters late answers.
 */
#include "shell/links/PendingPurchasePopupLink.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "platform/DeviceLog.h"
#include "shell/links/LinkCrediting.h"
#include "shell/links/PopupLinkHandlers.h"
#include "store/ShopItemModel.h"

PendingPurchasePopupLink::PendingPurchasePopupLink(PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(playerProgressManager) {}

void PendingPurchasePopupLink::process() {
    const PopupLinkHandlers& handlers = PopupLinkHandlers::current();
    const ShopItemModel* item = handlers.getPendingInAppPurchaseItem ? handlers.getPendingInAppPurchaseItem() : nullptr;
    // An unbound getter gives 0, which is not kProductsVerified, so the link then ends without
    // delivering.
    const int verification = handlers.getProductsVerificationState ? handlers.getProductsVerificationState() : 0;
    if (item == nullptr || verification != kProductsVerified) {
        notifyCompletionOnce();
        return;
    }
    // The id is empty on the first pass, so the comparison matters from the second on. If A was
    // delivered and A is returned again, the link stops here instead of delivering it in an
    // endless loop.
    if (!m_deliveredProductId.empty() && item->m_productId == m_deliveredProductId) {
        platform::deviceLog(platform::LogPriority::Error, kLogTag,
                            "Purchase still pending after its delivery: " + item->m_productId);
        notifyCompletionOnce();
        return;
    }
    // Recorded before any delivery handler runs, because an answer may arrive during that call and
    // relies on this id.
    m_deliveredProductId = item->m_productId;
    if (item->m_rewardType == ShopItemRewardType::SPECIAL_OFFER) {
        if (!handlers.startSpecialOfferByPendingIAPItemObjectId ||
            !handlers.startWheelSpinOfferByPendingIAPItemObjectId || !handlers.removeFromPending) {
            // Without both offers the purchase cannot be delivered; it stays pending.
            notifyCompletionOnce();
            return;
        }
        // Both flags are cleared before either offer starts; clearing one later could erase an
        // answer given during the first start.
        m_isSpecialOfferActivated = false;
        m_isWheelSpinOfferActivated = false;
        activateSpecialOfferByIAPObjectId(item);
        activateWheelSpinSpecialOfferByIAPObjectId(item);
        return;
    }
    if (!handlers.showPendingPurchaseCollectPopup) {
        notifyCompletionOnce();
        return;
    }
    showPendingPurchaseCollectPopup(item);
}

void PendingPurchasePopupLink::activateSpecialOfferByIAPObjectId(const ShopItemModel* item) {
    PopupLinkHandlers::current().startSpecialOfferByPendingIAPItemObjectId(ViewManager::getPopupLayer(),
                                                                           item->m_objectId, guardCallback([this] {
                                                                               // A repeated answer is dropped, so this pass is
                                                                               // finished once. If this offer answers first, the
                                                                               // wheel flag is still false and nothing follows; the
                                                                               // wheel's answer then finds this flag true and calls
                                                                               // onOfferAnswered().
                                                                               if (m_isSpecialOfferActivated) {
                                                                                   return;
                                                                               }
                                                                               m_isSpecialOfferActivated = true;
                                                                               if (m_isWheelSpinOfferActivated) {
                                                                                   onOfferAnswered();
                                                                               }
                                                                           }));
}

void PendingPurchasePopupLink::activateWheelSpinSpecialOfferByIAPObjectId(const ShopItemModel* item) {
    PopupLinkHandlers::current().startWheelSpinOfferByPendingIAPItemObjectId(ViewManager::getPopupLayer(),
                                                                             item->m_objectId, guardCallback([this] {
                                                                                 if (m_isWheelSpinOfferActivated) {
                                                                                     return;
                                                                                 }
                                                                                 m_isWheelSpinOfferActivated = true;
                                                                                 if (m_isSpecialOfferActivated) {
                                                                                     onOfferAnswered();
                                                                                 }
                                                                             }));
}

void PendingPurchasePopupLink::onOfferAnswered() {
    // Removal comes before process(), or the next pass would find the same product pending and
    // stop the link.
    PopupLinkHandlers::current().removeFromPending(m_deliveredProductId);
    process();
}

void PendingPurchasePopupLink::showPendingPurchaseCollectPopup(const ShopItemModel* item) {
    PopupLinkHandlers::current().showPendingPurchaseCollectPopup(
        ViewManager::getPopupLayer(),
        guardCallback([this, productId = item->m_productId](Currency currency, long long amount) {
            // A second answer for a purchase already credited pays nothing twice.
            if (productId != m_deliveredProductId || hasReportedCompletion()) {
                // After A is credited, the next pass either records B, so a late answer for A
                // fails the id comparison, or completes the link with A still recorded, which the
                // second test catches.
                return;
            }
            linkcrediting::creditByShopRule(m_playerProgressManager, currency, amount);
            // This path does not call removeFromPending; if the purchase is still pending, the
            // next pass ends the link.
            process();
        }),
        item);
}
