#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/services/Value.h"
#include "rewards/wheel/WheelSpinOfferModel.h"

// Turns one row of the "SpecialOfferWheelSpin" table into an offer record. The table comes from
// outside (a download or its cached copy), so a row that breaks a rule gives no record and its
// rule's message is logged; the caller goes on with the other rows. Keys are exact; names of
// offers and methods are compared in any letter case.
class WheelSpinOfferParser {
public:
    using Handler = std::function<void(WheelSpinOfferParser&, WheelSpinOfferModel&, const engine::Value&)>;
    static constexpr const char* kLogTag = "WheelSpinOfferParser";

    WheelSpinOfferParser();

    // The record of the row, or null when the row names no offer or breaks a rule.
    std::unique_ptr<WheelSpinOfferModel> parse(const engine::ValueMap& row);

    static WheelSpinOfferModel::OfferType getOfferType(const std::string& name);
    static WheelSpinOfferModel::ActivationMethod getActivationMethod(const std::string& name);

    void parseOfferType(WheelSpinOfferModel& offer, const engine::Value& value);
    void parseOfferIsEnabled(WheelSpinOfferModel& offer, const engine::Value& value);
    void parseOfferLimitPerDay(WheelSpinOfferModel& offer, const engine::Value& value);
    void parseOfferLimitPerSession(WheelSpinOfferModel& offer, const engine::Value& value);
    void parseOfferActivationMethod(WheelSpinOfferModel& offer, const engine::Value& value);
    void parseOfferActivationMethodsParams(WheelSpinOfferModel& offer, const engine::Value& value);
    void parseOfferGemsPrice(WheelSpinOfferModel& offer, const engine::Value& value);
    void parseOfferIAP(WheelSpinOfferModel& offer, const engine::Value& value);

private:
    std::map<std::string, Handler> m_handlers;
};
