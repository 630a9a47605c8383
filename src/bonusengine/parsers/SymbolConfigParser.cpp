/*
 * Reads a symbol's name and color from one JSON object into its config; RoundConfigParser runs it
 * for each element of "symbols".
 */
#include "bonusengine/parsers/SymbolConfigParser.h"

#include "bonusengine/parsers/ConfigValueReads.h"

using namespace config_reads;

SymbolConfigParser::SymbolConfigParser() {
    addFieldParser("symbol", &SymbolConfigParser::parseSymbol);
    addFieldParser("color", &SymbolConfigParser::parseColor);
}

// Either field left empty fails, whether its key was absent or held an empty string.
void SymbolConfigParser::validateParsedData(const BonusGameSymbolsAssetsConfig& data) const {
    CONFIG_RULE(!data.m_color.empty(), "the symbol 'color' is not specified");
    CONFIG_RULE(!data.m_symbolName.empty(), "the symbol name ('symbol') is not specified");
}

// The name goes through the asset reader, while the color is read as a plain string.
void SymbolConfigParser::parseSymbol(const rapidjson::Value& value, BonusGameSymbolsAssetsConfig& output) const {
    output.m_symbolName = readAssetName(value, "symbol");
}

void SymbolConfigParser::parseColor(const rapidjson::Value& value, BonusGameSymbolsAssetsConfig& output) const {
    output.m_color = readString(value, "color");
}
