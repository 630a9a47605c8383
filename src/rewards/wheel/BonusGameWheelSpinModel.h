#pragma once

#include <map>
#include <memory>

#include "rewards/wheel/WheelSpinOfferModel.h"

// The bonus wheel's configuration: the wheel period and the offers, one record per offer type
// (the first row of a type counts). It owns its records.
class BonusGameWheelSpinModel {
public:
    static constexpr int kDefaultWheelPeriodMinutes = 60;

    // The record of that type, or null.
    const WheelSpinOfferModel* getOfferModel(WheelSpinOfferModel::OfferType type) const;
    bool isOfferEnabled(WheelSpinOfferModel::OfferType type) const;
    // A record of that type exists and both counts are below its limits.
    bool isOfferValidForLimits(WheelSpinOfferModel::OfferType type, int sessionCount, int dayCount) const;

    // False, keeping the earlier record, when the type already has one.
    bool addOffer(std::unique_ptr<WheelSpinOfferModel> offer);
    const std::map<WheelSpinOfferModel::OfferType, std::unique_ptr<WheelSpinOfferModel>>& getOffers() const {
        return m_offers;
    }

    int getWheelPeriodMinutes() const { return m_wheelPeriodMinutes; }
    void setWheelPeriodMinutes(int minutes) { m_wheelPeriodMinutes = minutes; }

private:
    int m_wheelPeriodMinutes = kDefaultWheelPeriodMinutes;
    std::map<WheelSpinOfferModel::OfferType, std::unique_ptr<WheelSpinOfferModel>> m_offers;
};
