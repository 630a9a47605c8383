#pragma once

#include "bonusengine/config/BonusGameGridRandomItemConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads the timings of a random-number grid ("random_item").
class RandomItemConfigParser : public IConfigParser<BonusGameGridRandomItemConfig> {
public:
    RandomItemConfigParser();

    void validateParsedData(const BonusGameGridRandomItemConfig& data) const override;

private:
    void parseBoxSwitchInterval(const rapidjson::Value& value, BonusGameGridRandomItemConfig& output) const;
    void parseSelectionDuration(const rapidjson::Value& value, BonusGameGridRandomItemConfig& output) const;
    void parseComment(const rapidjson::Value& value, BonusGameGridRandomItemConfig& output) const;
};
