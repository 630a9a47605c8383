#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "spin/rigging/RiggingConfiguration.h"

// Reads the rigging configuration. Every rule is a contract check: a configuration that breaks
// one stops the program with the rule's message; nothing is loaded partially. Stateless.
class RiggingParser {
public:
    RiggingConfiguration parseRiggingData(const std::string& jsonText) const;

    int parseSpinsBetweenPlayerTypeChoicePopups(const rapidjson::Value& document) const;
    std::vector<PlayerType> parsePlayerTypeConfiguration(const rapidjson::Value& document) const;
    PlayerType getPlayerTypeFromString(const std::string& name) const;
    SpinBasedRiggingDatum parseSpinNumberRiggingData(const rapidjson::Value& document) const;
    CoinBasedRiggingDatum parseLowCoinRiggingData(const rapidjson::Value& document) const;

    bool isRigActivated(const rapidjson::Value& object) const;
    std::vector<RigOption> parseRigOptions(const char* paramName, const rapidjson::Value& object) const;
    std::vector<RiggingDayLimit> parseSpinRangeDayLimits(const rapidjson::Value& object) const;
    std::vector<RiggingDayLimit> parseDayLimitContainer(const rapidjson::Value& array) const;
    int parseFirstTimeUserExperienceSpinCount(const rapidjson::Value& object) const;
    // A required non-negative integer member.
    int parseDayLimit(const char* paramName, const rapidjson::Value& object) const;
    int parseProbability(const rapidjson::Value& object) const;
    // "Range": [start, end], 0 <= start <= end.
    RiggingRange parseRiggingRange(const rapidjson::Value& object) const;
    SpecialOfferType parseSpecialOfferType(const rapidjson::Value& object) const;
    RigType parseRigType(const rapidjson::Value& object) const;
    RigType getRigTypeByName(const std::string& name) const;

    static const std::map<std::string, PlayerType> m_stringToPlayerType;
};
