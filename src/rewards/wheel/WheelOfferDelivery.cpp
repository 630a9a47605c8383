/*
 * Takes a delivered offer's purchase off the shop's pending list, finding the product by the
 * offer's item id; an empty id does nothing.
 */
#include "rewards/wheel/WheelOfferDelivery.h"

#include "rewards/wheel/WheelSpinOfferModel.h"
#include "store/PurchaseShopHandler.h"
#include "store/ShopItemModel.h"

namespace wheeloffers {

void completePendingPurchase(const WheelSpinOfferModel& offer) {
    if (offer.m_iap.empty()) {
        return;
    }
    if (const ShopItemModel* item = PurchaseShopHandler::getShopItemByObjectId(offer.m_iap)) {
        PurchaseShopHandler::removeFromPending(item->m_productId);
    }
}

}  // namespace wheeloffers
