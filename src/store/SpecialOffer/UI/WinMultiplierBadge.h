/*
 * Declares a badge that create alone can build, since its constructor is private.
 */
#pragma once

#include "store/SpecialOffer/UI/ISpecialOfferBadge.h"

// The badge of a running win multiplier, above the free-spins one.
class WinMultiplierBadge : public ISpecialOfferBadge {
public:
    static constexpr const char* kScene = "WinSpecialOfferLayer.csb";
    static constexpr const char* kTimeline = "AllWinBadge.csb";

    static WinMultiplierBadge* create(const SpecialOfferDataModel& offer);
    using ISpecialOfferBadge::init;
    // Overriding init would hide the base overload that takes a scene name; the using-declaration
    // above keeps it visible.
    bool init() override;
    int getZOrder() const override { return 1; }

private:
    explicit WinMultiplierBadge(const SpecialOfferDataModel& offer) : ISpecialOfferBadge(offer) {}
};
