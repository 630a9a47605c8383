/*
 * Declares a reader whose entry point takes the whole settings document, while the other methods
 * take the section or one range element inside it.
 */
#pragma once

#include <vector>

#include "engine/base/Json.h"
#include "level/settings/LevelUpData.h"

// Reads the "LevelUpData" section of the game settings. Stateless.
class LevelUpDataParser {
public:
    LevelUpData parseLevelUpData(const rapidjson::Value& document) const;
    int parseDefaultLevelUpSpinsAtMaxBet(const rapidjson::Value& object) const;
    std::vector<LevelUpSpinsAtMaxBetStarRange> parseLevelUpSpinAtMaxBetStarRanges(const rapidjson::Value& object) const;
    LevelUpSpinsAtMaxBetStarRange parseLevelUpSpinsAtMaxBetStarRange(const rapidjson::Value& object) const;
    // The value under `key` has to be present and an int above 0.
    int parseLevelUpSpinsAtMaxBetForKey(const rapidjson::Value& object, const char* key) const;
};
