#pragma once

#include <map>

#include "rewards/wheel/WheelSpinOfferModel.h"

// The re-spin offer: spin the wheel again right after a spin, up to "SpinsInRow" times in a row
// once bought with a method.
class WheelSpinRespinOffer : public WheelSpinOfferModel {
public:
    struct sParams {
        int spinsInRow = 0;
    };

    WheelSpinRespinOffer() : WheelSpinOfferModel(OfferType::RESPIN) {}

    void parseActivationMethodParams(ActivationMethod method, const rapidjson::Value& object) override;
    bool hasParamsFor(ActivationMethod method) const override { return m_params.count(method) > 0; }

    std::map<ActivationMethod, sParams> m_params;
};
