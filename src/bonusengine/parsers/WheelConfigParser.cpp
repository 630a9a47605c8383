/*
 * Fills the config of one circular wheel. Parse methods bound in the constructor each store one
 * value, and the rules on ranges and on fields that depend on each other wait for
 * validateParsedData. That split keeps the result independent of the order of keys in the file.
 */
#include "bonusengine/parsers/WheelConfigParser.h"

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

WheelConfigParser::WheelConfigParser() {
    addFieldParser(kTypeKey, &WheelConfigParser::parseWheelType);
    addFieldParser("pieborder_csb", &WheelConfigParser::parsePieBorderCsb);
    addFieldParser("picker_angle", &WheelConfigParser::parsePickerAngle);
    addFieldParser("fireSectorBg", &WheelConfigParser::parseFireSectorBg);
    addFieldParser(kSpinSpeedKey, &WheelConfigParser::parseSpinSpeed);
    addFieldParser(kSpinDurationKey, &WheelConfigParser::parseSpinDuration);
    addFieldParser(kSpinStartSfxKey, &WheelConfigParser::parseSpinStartSfx);
    addFieldParser(kSpinStopSfxKey, &WheelConfigParser::parseSpinStopSfx);
    addFieldParser(kCommentKey, &WheelConfigParser::parseComment);
}

// The first two rules require a type and a border scene; the rest bound the numbers and tie one
// field to the type.
void WheelConfigParser::validateParsedData(const BonusGameGridWheelConfig& data) const {
    CONFIG_RULE(!data.m_wheelType.empty(), "'circular_wheel' 'type' should be non-empty");
    CONFIG_RULE(!data.m_pieBorderCsb.empty(), "'circular_wheel' 'pieborder_csb' should be non-empty");
    // Both ends are allowed, so 0 and 360 pass while -90 fails: a counterclockwise angle has to be
    // written as its clockwise equal, here 270.
    CONFIG_RULE(data.m_pickerAngle >= 0.0f && data.m_pickerAngle <= 360.0f,
                "'circular_wheel' 'picker_angle' should be non-empty in based on picker rotation calculated "
                "clockwise in bounds [0,360]");
    // Equal bounds pass, which gives a fixed duration. [2, 5] is accepted, [5, 2] fails on the
    // order and [0, 3] on the lower bound.
    CONFIG_RULE(data.m_spinDuration.min > 0.0f && data.m_spinDuration.min <= data.m_spinDuration.max,
                "'circular_wheel' grid has invalid spin_time bounds should be (0, +)");
    // Speeds follow the same rule as durations: a lower bound above 0 and an upper one not below
    // it, so a negative speed cannot be used to turn the wheel the other way.
    CONFIG_RULE(data.m_spinSpeed.min > 0.0f && data.m_spinSpeed.min <= data.m_spinSpeed.max &&
                    data.m_spinSpeed.min * data.m_spinSpeed.max > 0.0f,
                "'circular_wheel' grid has invalid spin_speed bounds should be (0, +) and both values should be of "
                "same sign");
    // Reads as "firewheel implies a sector background": any other type passes with or without one.
    // The comparison is exact and case-sensitive.
    CONFIG_RULE(data.m_wheelType != "firewheel" || !data.m_fireSectorBg.empty(),
                "'circular_wheel' should have non-empty field 'fireSectorBg' for type 'firewheel'");
}

void WheelConfigParser::parseWheelType(const Value& value, Config& output) const {
    output.m_wheelType = readString(value, kTypeKey);
}

void WheelConfigParser::parsePieBorderCsb(const Value& value, Config& output) const {
    output.m_pieBorderCsb = readAssetName(value, "pieborder_csb");
}

void WheelConfigParser::parsePickerAngle(const Value& value, Config& output) const {
    output.m_pickerAngle = readNumber(value, "picker_angle");
}

void WheelConfigParser::parseFireSectorBg(const Value& value, Config& output) const {
    output.m_fireSectorBg = readAssetName(value, "fireSectorBg");
}

void WheelConfigParser::parseSpinSpeed(const Value& value, Config& output) const {
    // Speed has to be given as a pair, even when both ends are the same; only the duration also
    // takes a single number.
    output.m_spinSpeed = readBounds(value, kSpinSpeedKey, "'spin_speed' should be set [min, max]");
}

void WheelConfigParser::parseSpinDuration(const Value& value, Config& output) const {
    // Takes either form and stores bounds in both cases, so validation and later readers handle
    // one shape.
    output.m_spinDuration =
        readNumberOrBounds(value, kSpinDurationKey, "'spin_duration' should be set [min, max] or as single value");
}

void WheelConfigParser::parseSpinStartSfx(const Value& value, Config& output) const {
    output.m_spinStartSfx = readAssetName(value, kSpinStartSfxKey);
}

void WheelConfigParser::parseSpinStopSfx(const Value& value, Config& output) const {
    output.m_spinStopSfx = readAssetName(value, kSpinStopSfxKey);
}

void WheelConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, kCommentKey);
}
