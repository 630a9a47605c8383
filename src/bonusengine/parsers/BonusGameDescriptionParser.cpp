/*
 * Fills a game description record from one JSON object. The constructor ties each key to a reader
 * method, each reader checks the value's type and stores it, and the rules in validateParsedData
 * judge the finished record.
 */
#include "bonusengine/parsers/BonusGameDescriptionParser.h"

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

BonusGameDescriptionParser::BonusGameDescriptionParser() {
    addFieldParser(kCsbFileKey, &BonusGameDescriptionParser::parseCsbFile);
    addFieldParser("scale", &BonusGameDescriptionParser::parseScale);
    addFieldParser(kCommentKey, &BonusGameDescriptionParser::parseComment);
}

void BonusGameDescriptionParser::validateParsedData(const BonusGameDescriptionAssetsConfig& data) const {
    // Tested on the record because a reader is handed a value and so cannot notice that its key is
    // missing.
    CONFIG_RULE(!data.m_csbFile.empty(), "a game description should name its scene ('csb_file')");
    // Zero is refused along with negative scales: 0.5 passes, 0 and -1 break the rule.
    CONFIG_RULE(data.m_scale > 0.0f, "'scale' should be > 0.f");
}

void BonusGameDescriptionParser::parseCsbFile(const rapidjson::Value& value,
                                              BonusGameDescriptionAssetsConfig& output) const {
    output.m_csbFile = readAssetName(value, kCsbFileKey);
}

void BonusGameDescriptionParser::parseScale(const rapidjson::Value& value,
                                            BonusGameDescriptionAssetsConfig& output) const {
    output.m_scale = readNumber(value, "scale");
}

void BonusGameDescriptionParser::parseComment(const rapidjson::Value& value,
                                              BonusGameDescriptionAssetsConfig& output) const {
    output.m_comment = readString(value, kCommentKey);
}
