#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "store/SpecialOffer/SpecialOfferValues.h"
#include "store/SpecialOfferActivationMethod.h"
#include "store/SpecialOfferType.h"

// One configured special offer together with its running state: what the offers table says of
// it, and what the player did with it (kept in its state file). A copyable value; the handler's
// map keeps each record in place, so dialogs, badges and listeners may point at it.
//
// `m_type` stays the first field: the shell reads an offer's kind from its first byte.
class SpecialOfferDataModel {
public:
    SpecialOfferDataModel() = default;

    // --- Running state ---------------------------------------------------------------------------
    // Starts it now (wall-clock whole seconds).
    void activate();
    // Counts n more appearances today and in this session, whatever the limits.
    void updateLimitsBy(int32_t n);
    // The whole duration while not running; else what is left, negative once overrun.
    int64_t getTimeLeft() const;
    bool isActive() const { return m_startTime > 0; }

    // --- Activation method -----------------------------------------------------------------------
    void setActivationMethod(SpecialOfferActivationMethod method) { m_activationMethod = method; }
    // The values of the current method come into force; a method without values keeps the old ones.
    void initValues();

    SpecialOfferType getType() const { return m_type; }
    int32_t getMultiplier() const { return m_values.m_multiplier; }
    SpecialOfferActivationMethod getPreferedActivationMethod() const { return m_preferedActivationMethod; }

    // --- Setters of the offers table and the state file, each with its rule ---------------------
    void setObjectId(const std::string& objectId);
    void setType(SpecialOfferType type);
    void setName(const std::string& name);
    void setGemPrice(int64_t gemPrice);
    void setRewardCoinsProbability(int32_t probability);
    void setStartTime(int64_t startTime);
    // Inserts or replaces the entry of the method, which must not be NONE.
    void setValuesByActivationMethod(const SpecialOfferValues& values, SpecialOfferActivationMethod method);

    SpecialOfferType m_type = SpecialOfferType::NONE;
    std::string m_objectId;
    std::string m_name;  // the "Type" text as written: it names the analytics events
    std::string m_iapItemObjectId;
    int64_t m_startTime = 0;  // 0 while not running
    int64_t m_gemPrice = 0;
    int32_t m_rewardCoinsProbability = 0;
    bool m_isEnabled = false;
    bool m_isTimed = true;  // false for the mystery gift only
    int32_t m_limitPerDay = -1;  // -1: no limit
    int32_t m_shownToday = 0;
    int32_t m_limitPerSession = -1;  // -1: no limit
    int32_t m_shownThisSession = 0;
    int32_t m_rewardCoinsMultiplierMin = 0;
    int32_t m_rewardCoinsMultiplierMax = 0;
    int32_t m_rewardGemsMin = 0;
    int32_t m_rewardGemsMax = 0;
    std::map<SpecialOfferActivationMethod, SpecialOfferValues> m_valuesByActivationMethod;
    SpecialOfferActivationMethod m_activationMethod = SpecialOfferActivationMethod::NONE;
    SpecialOfferValues m_values;  // those of m_activationMethod, in force
    SpecialOfferActivationMethod m_preferedActivationMethod = SpecialOfferActivationMethod::NONE;
};
