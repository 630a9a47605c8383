/*
 * Builds a typed offer from a table row in three steps: the offer's name picks the concrete class,
 * a table of handlers keyed by column name copies the cells into the record, and the record then
 * checks itself. Rules broken in a handler or in the final check arrive as one exception type,
 * which drops the row with a log entry. The caller therefore gets either a record that passed its
 * rules or null.
 */
#include "rewards/wheel/WheelSpinOfferParser.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "core/ConfigRule.h"
#include "engine/base/Log.h"
#include "rewards/wheel/WheelSpinRespinOffer.h"
#include "rewards/wheel/WheelSpinSpeedUpOffer.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr const char* kOfferField = "Offer";

using OfferType = WheelSpinOfferModel::OfferType;
using ActivationMethod = WheelSpinOfferModel::ActivationMethod;

}  // namespace

WheelSpinOfferParser::WheelSpinOfferParser() {
    // The handlers take the parser as an argument instead of capturing it, so the map holds no
    // pointer to this object. A new column needs an entry here; a column without one is skipped by
    // parse().
    m_handlers = {
        {kOfferField, &WheelSpinOfferParser::parseOfferType},
        {"IsEnabled", &WheelSpinOfferParser::parseOfferIsEnabled},
        {"LimitPerDay", &WheelSpinOfferParser::parseOfferLimitPerDay},
        {"LimitPerSession", &WheelSpinOfferParser::parseOfferLimitPerSession},
        {"ActivationMethod", &WheelSpinOfferParser::parseOfferActivationMethod},
        {"ActivationMethodParams", &WheelSpinOfferParser::parseOfferActivationMethodsParams},
        {"GemsPrice", &WheelSpinOfferParser::parseOfferGemsPrice},
        {"IAP", &WheelSpinOfferParser::parseOfferIAP},
    };
}

// The name is lowered before the lookup, so the keys of the map must be lower case: "ReSpin" finds
// "respin". An unknown name gives NONE.
WheelSpinOfferModel::OfferType WheelSpinOfferParser::getOfferType(const std::string& name) {
    static const std::map<std::string, OfferType> kTypes = {{"respin", OfferType::RESPIN},
                                                            {"speedup", OfferType::SPEEDUP}};
    const auto found = kTypes.find(CommonModuleUtils::toLower(name));
    return found == kTypes.end() ? OfferType::NONE : found->second;
}

// Works like getOfferType(). An unknown method becomes NONE, which validate() refuses for an
// enabled offer but lets pass for a disabled one.
WheelSpinOfferModel::ActivationMethod WheelSpinOfferParser::getActivationMethod(const std::string& name) {
    static const std::map<std::string, ActivationMethod> kMethods = {
        {"videoad", ActivationMethod::VIDEO_AD},
        {"secondarycurrency", ActivationMethod::SECONDARY_CURRENCY},
        {"iap", ActivationMethod::IAP}};
    const auto found = kMethods.find(CommonModuleUtils::toLower(name));
    return found == kMethods.end() ? ActivationMethod::NONE : found->second;
}

std::unique_ptr<WheelSpinOfferModel> WheelSpinOfferParser::parse(const engine::ValueMap& row) {
    // The type is needed before the other cells are read, because the activation parameters go to
    // a virtual method of the concrete class. A missing or unknown offer name ends in null without
    // a log entry.
    const auto offer = row.find(kOfferField);
    if (offer == row.end()) {
        return nullptr;
    }
    std::unique_ptr<WheelSpinOfferModel> record;
    switch (getOfferType(offer->second.asString())) {
        case OfferType::RESPIN:
            record = std::make_unique<WheelSpinRespinOffer>();
            break;
        case OfferType::SPEEDUP:
            record = std::make_unique<WheelSpinSpeedUpOffer>();
            break;
        case OfferType::NONE:
            break;
    }
    if (record == nullptr) {
        return nullptr;
    }
    try {
        // Must live through both the handlers and validate(): the catch below relies on a broken
        // rule being thrown as a ContractViolation.
        ScopedConfigValidation validation;
        // The handlers must not depend on each other's order, since the row sets it. A column that
        // is absent leaves the record's default, so a row without "IsEnabled" stays disabled.
        for (const auto& [key, value] : row) {
            const auto handler = m_handlers.find(key);
            if (handler != m_handlers.end()) {
                handler->second(*this, *record, value);
            }
        }
        // Runs last because its rules compare several columns. For example, a "VideoAd" offer with
        // parameters for "VideoAd" alone is dropped, as its fallback to gems has no entry.
        record->validate();
    } catch (const engine::ContractViolation& violation) {
        // The row's own text goes in as an argument only, never as a format.
        engine::log(engine::LogLevel::Error, kLogTag, "offer \"%s\" dropped: %s", record->m_offerName.c_str(),
                    violation.what());
        AnalyticsHandler::postCrashlyticsCustomLog(std::string("WheelSpinOfferParser::parse, dropped: ") +
                                                   violation.what());
        return nullptr;
    }
    return record;
}

void WheelSpinOfferParser::parseOfferType(WheelSpinOfferModel& offer, const engine::Value& value) {
    offer.m_offerName = value.asString();
    offer.m_offerType = getOfferType(offer.m_offerName);
}

void WheelSpinOfferParser::parseOfferIsEnabled(WheelSpinOfferModel& offer, const engine::Value& value) {
    offer.m_bEnabled = value.asBool();
}

void WheelSpinOfferParser::parseOfferLimitPerDay(WheelSpinOfferModel& offer, const engine::Value& value) {
    offer.m_limitPerDay = value.asInt();
}

void WheelSpinOfferParser::parseOfferLimitPerSession(WheelSpinOfferModel& offer, const engine::Value& value) {
    offer.m_limitPerSession = value.asInt();
}

void WheelSpinOfferParser::parseOfferActivationMethod(WheelSpinOfferModel& offer, const engine::Value& value) {
    offer.m_activationMethod = getActivationMethod(value.asString());
}

void WheelSpinOfferParser::parseOfferActivationMethodsParams(WheelSpinOfferModel& offer, const engine::Value& value) {
    const std::string text = value.asString();
    rapidjson::Document document;
    // An empty result from parseJson() means success. Both rules come before the loop, because
    // members can be walked only on a JSON object.
    CONFIG_RULE(engine::parseJson(document, text).empty(), "JSON file contains error.");
    CONFIG_RULE(document.IsObject(), "ActivationMethodParams must hold a JSON object");
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        // The value belongs to the local document and dies with this call, so the record has to
        // copy what it keeps. With entries for "VideoAd" and "IAP" the record is called twice,
        // once per method.
        offer.parseActivationMethodParams(getActivationMethod(member->name.GetString()), member->value);
    }
}

void WheelSpinOfferParser::parseOfferGemsPrice(WheelSpinOfferModel& offer, const engine::Value& value) {
    offer.m_gemsPrice = value.asInt();
}

void WheelSpinOfferParser::parseOfferIAP(WheelSpinOfferModel& offer, const engine::Value& value) {
    offer.m_iap = value.asString();
}
