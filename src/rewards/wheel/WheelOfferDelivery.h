#pragma once

class WheelSpinOfferModel;

// What both wheel offers do with the shop once a bought offer is delivered.
namespace wheeloffers {

// The offer's shop item's pending purchase is completed: the payment has been turned into the
// offer. Nothing when the shop lists no item of the offer's id.
void completePendingPurchase(const WheelSpinOfferModel& offer);

}  // namespace wheeloffers
