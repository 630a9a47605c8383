#pragma once

#include <map>
#include <string>

#include "engine/base/Json.h"
#include "engine/services/Value.h"
#include "store/SpecialOfferActivationMethod.h"
#include "store/SpecialOfferDataModel.h"
#include "store/SpecialOfferType.h"

// Turns the offers table (a backend table document: "results", an array of rows) into offer
// records keyed by "objectId", holding every rule of the table. The rules are configuration
// rules: they stop the program for our shipped file and refuse a downloaded one while a
// ScopedConfigValidation is alive. The type names also serve the features that name offer kinds
// in their own configuration (rigging, tap-a-tile, the offer button).
class SpecialOfferModelParser {
public:
    using Offers = std::map<std::string, SpecialOfferDataModel>;

    SpecialOfferModelParser();

    // The plist at `path` (a missing or unreadable file is an empty table). `parsed` becomes true
    // when "results" is present and not null, also for an empty array; it is left alone otherwise.
    Offers parse(const std::string& path, bool& parsed) const;
    // Looking "results" up adds a null member to a table without one.
    Offers parse(engine::ValueMap& table, bool& parsed) const;

    // The type named by `name`, compared in lower case; NONE for any name outside the table.
    static SpecialOfferType getSpecialOfferTypeFromString(const std::string& name);
    // A parse error breaks "JSON file contains error.".
    static rapidjson::Document parseJsonString(const std::string& text);

    static const std::map<std::string, SpecialOfferType> m_offerTypeNamesMap;
    // The activation methods by their exact texts; the map's order ("IAP", "SecondaryCurrency",
    // "VideoAd") is the order in which an offer's per-method values are read.
    static const std::map<std::string, SpecialOfferActivationMethod> m_activationNameToMethodMap;

private:
    using KeyHandler = void (SpecialOfferModelParser::*)(SpecialOfferDataModel&, const engine::Value&) const;

    SpecialOfferDataModel parseRow(const engine::ValueMap& row) const;
    static void validate(const SpecialOfferDataModel& offer, const Offers& accepted);

    void parseObjectId(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseType(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseIsEnabled(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseLimitPerDay(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseLimitPerSession(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseGemPrice(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseRewardCoinsProbability(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseRewardCoinsMultiplier(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseRewardGems(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseActivationMethod(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseValueByActivationMethod(SpecialOfferDataModel& offer, const engine::Value& value) const;
    void parseIapItemObjectId(SpecialOfferDataModel& offer, const engine::Value& value) const;

    std::map<std::string, KeyHandler> m_keyHandlers;
};
