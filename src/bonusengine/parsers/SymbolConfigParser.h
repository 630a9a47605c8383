#pragma once

#include "bonusengine/config/BonusGameSymbolsAssetsConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads one symbol of a match round; both keys are required and no "comment" is accepted.
class SymbolConfigParser : public IConfigParser<BonusGameSymbolsAssetsConfig> {
public:
    SymbolConfigParser();

    void validateParsedData(const BonusGameSymbolsAssetsConfig& data) const override;

private:
    void parseSymbol(const rapidjson::Value& value, BonusGameSymbolsAssetsConfig& output) const;
    void parseColor(const rapidjson::Value& value, BonusGameSymbolsAssetsConfig& output) const;
};
