#include "bonusengine/parsers/SuccessPopupConfigParser.h"

#include "bonusengine/parsers/ConfigValueReads.h"

using namespace config_reads;

SuccessPopupConfigParser::SuccessPopupConfigParser() {
    addFieldParser("csb_file", &SuccessPopupConfigParser::parseCsbFile);
    addFieldParser("appear_sfx", &SuccessPopupConfigParser::parseAppearSfx);
    addFieldParser("show_after_end_transition", &SuccessPopupConfigParser::parseShowAfterTransition);
    addFieldParser("auto_hide_after_delay", &SuccessPopupConfigParser::parseHideAfterDelay);
    addFieldParser("comment", &SuccessPopupConfigParser::parseComment);
}

void SuccessPopupConfigParser::validateParsedData(const BonusGameSuccessPopupAssetsConfig& data) const {
    CONFIG_RULE(!data.m_csbFile.empty(), "'csb_file' is not specified");
}

void SuccessPopupConfigParser::parseCsbFile(const Value& value, Config& output) const {
    output.m_csbFile = readAssetName(value, "csb_file");
}

void SuccessPopupConfigParser::parseAppearSfx(const Value& value, Config& output) const {
    output.m_appearSfx = readAssetName(value, "appear_sfx");
}

void SuccessPopupConfigParser::parseShowAfterTransition(const Value& value, Config& output) const {
    output.m_showAfterEndTransition = readBool(value, "show_after_end_transition");
}

void SuccessPopupConfigParser::parseHideAfterDelay(const Value& value, Config& output) const {
    output.m_autoHideAfterDelay = readBool(value, "auto_hide_after_delay");
}

void SuccessPopupConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, "comment");
}
