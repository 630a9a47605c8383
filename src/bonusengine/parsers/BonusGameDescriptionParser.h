/*
 * Declares the reader of a game description: a scene name, a scale and a comment. The constructor
 * registers one const method per key, each writing its own field of the output record, which
 * validateParsedData then checks as a whole.
 */
#pragma once

#include "bonusengine/config/BonusGameDescriptionAssetsConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads the description element of one game type in a HUD.
class BonusGameDescriptionParser : public IConfigParser<BonusGameDescriptionAssetsConfig> {
public:
    BonusGameDescriptionParser();

    void validateParsedData(const BonusGameDescriptionAssetsConfig& data) const override;

private:
    void parseCsbFile(const rapidjson::Value& value, BonusGameDescriptionAssetsConfig& output) const;
    void parseScale(const rapidjson::Value& value, BonusGameDescriptionAssetsConfig& output) const;
    void parseComment(const rapidjson::Value& value, BonusGameDescriptionAssetsConfig& output) const;
};
