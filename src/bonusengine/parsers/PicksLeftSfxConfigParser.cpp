#include "bonusengine/parsers/PicksLeftSfxConfigParser.h"

#include "bonusengine/parsers/ConfigValueReads.h"

using namespace config_reads;

PicksLeftSfxConfigParser::PicksLeftSfxConfigParser() {
    addFieldParser("firstAudio", &PicksLeftSfxConfigParser::parseFirstAudio);
    addFieldParser("secondAudio", &PicksLeftSfxConfigParser::parseSecondAudio);
}

void PicksLeftSfxConfigParser::validateParsedData(const PicksLeftSfxConfig&) const {}

void PicksLeftSfxConfigParser::parseFirstAudio(const rapidjson::Value& value, PicksLeftSfxConfig& output) const {
    output.m_firstAudio = readAssetName(value, "firstAudio");
}

void PicksLeftSfxConfigParser::parseSecondAudio(const rapidjson::Value& value, PicksLeftSfxConfig& output) const {
    output.m_secondAudio = readAssetName(value, "secondAudio");
}
