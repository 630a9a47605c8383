#pragma once

#include <map>

#include "rewards/wheel/WheelSpinOfferModel.h"

// The speed-up offer: for "Duration" hours after the purchase every wheel period that starts
// is "Timer" minutes long, and the purchase grants a spin at once.
class WheelSpinSpeedUpOffer : public WheelSpinOfferModel {
public:
    struct sParams {
        int timer = 0;     // minutes
        int duration = 0;  // hours
    };

    WheelSpinSpeedUpOffer() : WheelSpinOfferModel(OfferType::SPEEDUP) {}

    void parseActivationMethodParams(ActivationMethod method, const rapidjson::Value& object) override;
    bool hasParamsFor(ActivationMethod method) const override { return m_params.count(method) > 0; }

    std::map<ActivationMethod, sParams> m_params;
};
