/*
 * Fills the success popup's config from its JSON object. The constructor ties each key to a parse
 * method that reads one typed value into one field, and validateParsedData then requires the scene
 * file. Everything else is optional as far as this parser's rules go.
 */
#include "bonusengine/parsers/SuccessPopupConfigParser.h"

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

// "csb_file", the appear sound and the comment use key constants shared with the round parser, so
// changing one of those constants changes both formats.
SuccessPopupConfigParser::SuccessPopupConfigParser() {
    addFieldParser(kCsbFileKey, &SuccessPopupConfigParser::parseCsbFile);
    addFieldParser(kAppearSfxKey, &SuccessPopupConfigParser::parseAppearSfx);
    addFieldParser("show_after_end_transition", &SuccessPopupConfigParser::parseShowAfterTransition);
    addFieldParser("auto_hide_after_delay", &SuccessPopupConfigParser::parseHideAfterDelay);
    addFieldParser(kCommentKey, &SuccessPopupConfigParser::parseComment);
}

// Tests the stored name and not the JSON, so a missing key and an empty name fail alike, provided
// the config starts with an empty name.
void SuccessPopupConfigParser::validateParsedData(const BonusGameSuccessPopupAssetsConfig& data) const {
    CONFIG_RULE(!data.m_csbFile.empty(), "'csb_file' is not specified");
}

void SuccessPopupConfigParser::parseCsbFile(const Value& value, Config& output) const {
    output.m_csbFile = readAssetName(value, kCsbFileKey);
}

void SuccessPopupConfigParser::parseAppearSfx(const Value& value, Config& output) const {
    output.m_appearSfx = readAssetName(value, kAppearSfxKey);
}

// Independent of the auto-hide flag: no rule here ties the two, so all four combinations are
// accepted.
void SuccessPopupConfigParser::parseShowAfterTransition(const Value& value, Config& output) const {
    output.m_showAfterEndTransition = readBool(value, "show_after_end_transition");
}

void SuccessPopupConfigParser::parseHideAfterDelay(const Value& value, Config& output) const {
    output.m_autoHideAfterDelay = readBool(value, "auto_hide_after_delay");
}

void SuccessPopupConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, kCommentKey);
}
