#include "bonusengine/parsers/WheelConfigParser.h"

#include "bonusengine/parsers/ConfigValueReads.h"

using namespace config_reads;

WheelConfigParser::WheelConfigParser() {
    addFieldParser("type", &WheelConfigParser::parseWheelType);
    addFieldParser("pieborder_csb", &WheelConfigParser::parsePieBorderCsb);
    addFieldParser("picker_angle", &WheelConfigParser::parsePickerAngle);
    addFieldParser("fireSectorBg", &WheelConfigParser::parseFireSectorBg);
    addFieldParser("spin_speed", &WheelConfigParser::parseSpinSpeed);
    addFieldParser("spin_duration", &WheelConfigParser::parseSpinDuration);
    addFieldParser("spin_start_sfx", &WheelConfigParser::parseSpinStartSfx);
    addFieldParser("spin_stop_sfx", &WheelConfigParser::parseSpinStopSfx);
    addFieldParser("comment", &WheelConfigParser::parseComment);
}

void WheelConfigParser::validateParsedData(const BonusGameGridWheelConfig& data) const {
    CONFIG_RULE(!data.m_wheelType.empty(), "'circular_wheel' 'type' should be non-empty");
    CONFIG_RULE(!data.m_pieBorderCsb.empty(), "'circular_wheel' 'pieborder_csb' should be non-empty");
    CONFIG_RULE(data.m_pickerAngle >= 0.0f && data.m_pickerAngle <= 360.0f,
                "'circular_wheel' 'picker_angle' should be non-empty in based on picker rotation calculated "
                "clockwise in bounds [0,360]");
    CONFIG_RULE(data.m_spinDuration.min > 0.0f && data.m_spinDuration.min <= data.m_spinDuration.max,
                "'circular_wheel' grid has invalid spin_time bounds should be (0, +)");
    CONFIG_RULE(data.m_spinSpeed.min > 0.0f && data.m_spinSpeed.min <= data.m_spinSpeed.max &&
                    data.m_spinSpeed.min * data.m_spinSpeed.max > 0.0f,
                "'circular_wheel' grid has invalid spin_speed bounds should be (0, +) and both values should be of "
                "same sign");
    CONFIG_RULE(data.m_wheelType != "firewheel" || !data.m_fireSectorBg.empty(),
                "'circular_wheel' should have non-empty field 'fireSectorBg' for type 'firewheel'");
}

void WheelConfigParser::parseWheelType(const Value& value, Config& output) const {
    output.m_wheelType = readString(value, "type");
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
    output.m_spinSpeed = readBounds(value, "spin_speed", "'spin_speed' should be set [min, max]");
}

void WheelConfigParser::parseSpinDuration(const Value& value, Config& output) const {
    output.m_spinDuration =
        readNumberOrBounds(value, "spin_duration", "'spin_duration' should be set [min, max] or as single value");
}

void WheelConfigParser::parseSpinStartSfx(const Value& value, Config& output) const {
    output.m_spinStartSfx = readAssetName(value, "spin_start_sfx");
}

void WheelConfigParser::parseSpinStopSfx(const Value& value, Config& output) const {
    output.m_spinStopSfx = readAssetName(value, "spin_stop_sfx");
}

void WheelConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, "comment");
}
