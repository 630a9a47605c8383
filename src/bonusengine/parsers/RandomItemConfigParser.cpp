#include "bonusengine/parsers/RandomItemConfigParser.h"

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

RandomItemConfigParser::RandomItemConfigParser() {
    addFieldParser("box_switch_interval", &RandomItemConfigParser::parseBoxSwitchInterval);
    addFieldParser("selection_duration", &RandomItemConfigParser::parseSelectionDuration);
    addFieldParser(kCommentKey, &RandomItemConfigParser::parseComment);
}

void RandomItemConfigParser::validateParsedData(const BonusGameGridRandomItemConfig& data) const {
    CONFIG_RULE(data.m_boxSwitchInterval > 0.0f && data.m_selectionDuration > data.m_boxSwitchInterval,
                "'random item' grid has invalid 'box switch time' and 'selection duration'");
}

void RandomItemConfigParser::parseBoxSwitchInterval(const rapidjson::Value& value,
                                                    BonusGameGridRandomItemConfig& output) const {
    output.m_boxSwitchInterval = readNumber(value, "box_switch_interval");
}

void RandomItemConfigParser::parseSelectionDuration(const rapidjson::Value& value,
                                                    BonusGameGridRandomItemConfig& output) const {
    output.m_selectionDuration = readNumber(value, "selection_duration");
}

void RandomItemConfigParser::parseComment(const rapidjson::Value& value,
                                          BonusGameGridRandomItemConfig& output) const {
    output.m_comment = readString(value, kCommentKey);
}
