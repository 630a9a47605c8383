#include "bonusengine/parsers/BoxRewardElementConfigParser.h"

#include "bonusengine/parsers/ConfigValueReads.h"

using namespace config_reads;

BoxRewardElementConfigParser::BoxRewardElementConfigParser() {
    addFieldParser("csb_file", &BoxRewardElementConfigParser::parseCsbFile);
    addFieldParser("background", &BoxRewardElementConfigParser::parseBackground);
    addFieldParser("comment", &BoxRewardElementConfigParser::parseComment);
}

void BoxRewardElementConfigParser::validateParsedData(const BoxRewardElementConfig& data) const {
    CONFIG_RULE(!data.m_csbFile.empty(), "CSB file should be specified");
}

void BoxRewardElementConfigParser::parseCsbFile(const rapidjson::Value& value, BoxRewardElementConfig& output) const {
    output.m_csbFile = readAssetName(value, "csb_file");
}

void BoxRewardElementConfigParser::parseBackground(const rapidjson::Value& value,
                                                   BoxRewardElementConfig& output) const {
    output.m_background = readAssetName(value, "background");
}

void BoxRewardElementConfigParser::parseComment(const rapidjson::Value& value, BoxRewardElementConfig& output) const {
    output.m_comment = readString(value, "comment");
}
