/*
 * Reads the scene, background and comment of a single reward display and requires the scene.
 * BoxConfigParser runs it once for each display found in a box object, so a rule broken here stops
 * the reading of that box.
 */
#include "bonusengine/parsers/BoxRewardElementConfigParser.h"

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

BoxRewardElementConfigParser::BoxRewardElementConfigParser() {
    addFieldParser(kCsbFileKey, &BoxRewardElementConfigParser::parseCsbFile);
    addFieldParser(kBackgroundKey, &BoxRewardElementConfigParser::parseBackground);
    addFieldParser(kCommentKey, &BoxRewardElementConfigParser::parseComment);
}

void BoxRewardElementConfigParser::validateParsedData(const BoxRewardElementConfig& data) const {
    // Catches an object without "csb_file", such as {} or one with just a background; both of
    // those fields could otherwise be left out unnoticed, but only the scene is required.
    CONFIG_RULE(!data.m_csbFile.empty(), "CSB file should be specified");
}

void BoxRewardElementConfigParser::parseCsbFile(const rapidjson::Value& value, BoxRewardElementConfig& output) const {
    output.m_csbFile = readAssetName(value, kCsbFileKey);
}

void BoxRewardElementConfigParser::parseBackground(const rapidjson::Value& value,
                                                   BoxRewardElementConfig& output) const {
    output.m_background = readAssetName(value, kBackgroundKey);
}

void BoxRewardElementConfigParser::parseComment(const rapidjson::Value& value, BoxRewardElementConfig& output) const {
    output.m_comment = readString(value, kCommentKey);
}
