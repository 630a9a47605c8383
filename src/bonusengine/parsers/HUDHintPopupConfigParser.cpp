#include "bonusengine/parsers/HUDHintPopupConfigParser.h"

#include "bonusengine/parsers/ConfigValueReads.h"

using namespace config_reads;

HUDHintPopupConfigParser::HUDHintPopupConfigParser() {
    addFieldParser("csb_file", &HUDHintPopupConfigParser::parseCsbFile);
    addFieldParser("appear_sfx", &HUDHintPopupConfigParser::parseAppearSfx);
    addFieldParser("appear_sfx_2", &HUDHintPopupConfigParser::parseAppearSfx2);
    addFieldParser("comment", &HUDHintPopupConfigParser::parseComment);
}

void HUDHintPopupConfigParser::validateParsedData(const BonusGameHUDHintPopupConfig& data) const {
    CONFIG_RULE(!data.m_csbFile.empty(), "'csb_file' is not specified properly");
}

void HUDHintPopupConfigParser::parseCsbFile(const Value& value, Config& output) const {
    output.m_csbFile = readAssetName(value, "csb_file");
}

void HUDHintPopupConfigParser::parseAppearSfx(const Value& value, Config& output) const {
    output.m_appearSfx = readAssetName(value, "appear_sfx");
}

void HUDHintPopupConfigParser::parseAppearSfx2(const Value& value, Config& output) const {
    output.m_appearSfx2 = readAssetName(value, "appear_sfx_2");
}

void HUDHintPopupConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, "comment");
}
