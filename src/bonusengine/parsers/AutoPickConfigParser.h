/*
 * Declares the parser of the auto-pick roulette, with one reader for each registered key and a
 * check on the values they store.
 */
#pragma once

#include "bonusengine/config/BonusGameAutoPickConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads the roulette of an auto-pick grid ("auto_pick"); no "comment" is accepted.
class AutoPickConfigParser : public IConfigParser<BonusGameAutoPickConfig> {
public:
    AutoPickConfigParser();

    void validateParsedData(const BonusGameAutoPickConfig& data) const override;

private:
    // The readers share one signature so that the constructor can register them all through
    // addFieldParser.
    void parseRoulettePreviewDuration(const rapidjson::Value& value, BonusGameAutoPickConfig& output) const;
    void parseRouletteDuration(const rapidjson::Value& value, BonusGameAutoPickConfig& output) const;
    void parseClockwise(const rapidjson::Value& value, BonusGameAutoPickConfig& output) const;
};
