#pragma once

#include "store/SpecialOffer/UI/ISpecialOfferBadge.h"

// The badge of a running free-spins multiplier; it lies under the win multiplier's.
class FreeSpinsMultiplierBadge : public ISpecialOfferBadge {
public:
    static constexpr const char* kScene = "FreeSpinSpecialOfferLayer.csb";
    static constexpr const char* kTimeline = "FreeSpinsButton.csb";

    static FreeSpinsMultiplierBadge* create(const SpecialOfferDataModel& offer);
    using ISpecialOfferBadge::init;
    bool init() override;
    int getZOrder() const override { return 0; }

private:
    explicit FreeSpinsMultiplierBadge(const SpecialOfferDataModel& offer) : ISpecialOfferBadge(offer) {}
};
