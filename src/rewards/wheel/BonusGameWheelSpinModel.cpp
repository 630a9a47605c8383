/*
 * Keeps the wheel's offers in a map keyed by offer type; the checks share one lookup and treat a
 * type without a record as not available.
 */
#include "rewards/wheel/BonusGameWheelSpinModel.h"

#include <utility>

const WheelSpinOfferModel* BonusGameWheelSpinModel::getOfferModel(WheelSpinOfferModel::OfferType type) const {
    const auto found = m_offers.find(type);
    return found == m_offers.end() ? nullptr : found->second.get();
}

bool BonusGameWheelSpinModel::isOfferEnabled(WheelSpinOfferModel::OfferType type) const {
    const WheelSpinOfferModel* offer = getOfferModel(type);
    return offer != nullptr && offer->m_bEnabled;
}

bool BonusGameWheelSpinModel::isOfferValidForLimits(WheelSpinOfferModel::OfferType type, int sessionCount,
                                                    int dayCount) const {
    const WheelSpinOfferModel* offer = getOfferModel(type);
    // Both comparisons are strict: with a session limit of 3, a count of 2 passes and 3 fails, and
    // a limit of 0 shuts the offer off.
    return offer != nullptr && sessionCount < offer->m_limitPerSession && dayCount < offer->m_limitPerDay;
}

bool BonusGameWheelSpinModel::addOffer(std::unique_ptr<WheelSpinOfferModel> offer) {
    if (offer == nullptr) {
        return false;
    }
    // Read before the move, since offer may no longer be dereferenced once its pointer has been
    // handed over.
    const WheelSpinOfferModel::OfferType type = offer->m_offerType;
    return m_offers.emplace(type, std::move(offer)).second;
}
