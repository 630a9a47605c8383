#include "bonusengine/parsers/HUDHintPopupConfigParser.h"

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

HUDHintPopupConfigParser::HUDHintPopupConfigParser() {
    addFieldParser(kCsbFileKey, &HUDHintPopupConfigParser::parseCsbFile);
    addFieldParser(kAppearSfxKey, &HUDHintPopupConfigParser::parseAppearSfx);
    addFieldParser("appear_sfx_2", &HUDHintPopupConfigParser::parseAppearSfx2);
    addFieldParser(kCommentKey, &HUDHintPopupConfigParser::parseComment);
}

void HUDHintPopupConfigParser::validateParsedData(const BonusGameHUDHintPopupConfig& data) const {
    CONFIG_RULE(!data.m_csbFile.empty(), "'csb_file' is not specified properly");
}

void HUDHintPopupConfigParser::parseCsbFile(const Value& value, Config& output) const {
    output.m_csbFile = readAssetName(value, kCsbFileKey);
}

void HUDHintPopupConfigParser::parseAppearSfx(const Value& value, Config& output) const {
    output.m_appearSfx = readAssetName(value, kAppearSfxKey);
}

void HUDHintPopupConfigParser::parseAppearSfx2(const Value& value, Config& output) const {
    output.m_appearSfx2 = readAssetName(value, "appear_sfx_2");
}

void HUDHintPopupConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, kCommentKey);
}
