#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Json.h"

// One paid offer around the bonus wheel, as one row of the "SpecialOfferWheelSpin" table
// describes it: whether it is on, how often it may be made, how the player pays and what the
// payment gives. The two kinds add their parameters per activation method. Records are made
// by WheelSpinOfferParser and owned through this base, so the destructor is virtual.
class WheelSpinOfferModel {
public:
    enum class OfferType : uint8_t { NONE = 0, RESPIN = 1, SPEEDUP = 2 };
    enum class ActivationMethod : int32_t { NONE = 0, VIDEO_AD = 1, SECONDARY_CURRENCY = 2, IAP = 3 };

    virtual ~WheelSpinOfferModel() = default;

    // Reads the parameters of one activation method; the first object for a method counts.
    virtual void parseActivationMethodParams(ActivationMethod method, const rapidjson::Value& object) = 0;
    // The offer's rules; a broken one is a configuration rule with its message.
    virtual void validate() const;
    // Whether the parameters hold an entry for the method.
    virtual bool hasParamsFor(ActivationMethod method) const = 0;

    OfferType m_offerType = OfferType::NONE;
    std::string m_offerName;
    bool m_bEnabled = false;
    int m_limitPerSession = 0;
    int m_limitPerDay = 0;
    ActivationMethod m_activationMethod = ActivationMethod::NONE;
    int m_gemsPrice = 0;
    std::string m_iap;

protected:
    explicit WheelSpinOfferModel(OfferType type) : m_offerType(type) {}
    WheelSpinOfferModel(const WheelSpinOfferModel&) = default;
    WheelSpinOfferModel& operator=(const WheelSpinOfferModel&) = default;
};
