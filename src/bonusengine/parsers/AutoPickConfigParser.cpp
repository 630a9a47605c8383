/*
 * Reads the roulette settings of an auto-pick grid. The constructor ties each JSON key to a member
 * function, which converts the value with a config_reads helper and stores it in the output
 * record. validateParsedData holds the rules on the resulting values.
 */
#include "bonusengine/parsers/AutoPickConfigParser.h"

#include "bonusengine/parsers/ConfigValueReads.h"

using namespace config_reads;

AutoPickConfigParser::AutoPickConfigParser() {
    // The key is spelled again in the matching reader below, so a renamed key has to change in
    // both places.
    addFieldParser("roulette_preview_duration", &AutoPickConfigParser::parseRoulettePreviewDuration);
    addFieldParser("roulette_duration", &AutoPickConfigParser::parseRouletteDuration);
    addFieldParser("clockwise", &AutoPickConfigParser::parseClockwise);
}

void AutoPickConfigParser::validateParsedData(const BonusGameAutoPickConfig& data) const {
    // Zero fails as well as a negative duration; the direction has no rule because both of its
    // values are usable.
    CONFIG_RULE(data.m_rouletteDuration > 0.0f, "auto pick roulette duration should be a possitive number");
    CONFIG_RULE(data.m_roulettePreviewDuration > 0.0f,
                "auto pick roulette preview duration should be a possitive number");
}

void AutoPickConfigParser::parseRoulettePreviewDuration(const rapidjson::Value& value,
                                                        BonusGameAutoPickConfig& output) const {
    output.m_roulettePreviewDuration = readNumber(value, "roulette_preview_duration");
}

void AutoPickConfigParser::parseRouletteDuration(const rapidjson::Value& value,
                                                 BonusGameAutoPickConfig& output) const {
    output.m_rouletteDuration = readNumber(value, "roulette_duration");
}

void AutoPickConfigParser::parseClockwise(const rapidjson::Value& value, BonusGameAutoPickConfig& output) const {
    output.m_clockwise = readBool(value, "clockwise");
}
