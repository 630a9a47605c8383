/*
 * Declares the parser for one circular wheel: a const method per JSON key writes into the config
 * passed in, and a closing check covers ranges and the fields one wheel type needs.
 */
#pragma once

#include "bonusengine/config/BonusGameGridWheelConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads one circular wheel (an element of "wheels").
class WheelConfigParser : public IConfigParser<BonusGameGridWheelConfig> {
public:
    WheelConfigParser();

    // Rules that involve two fields belong here and not in a parse method, where the other field
    // may not have been read yet.
    void validateParsedData(const BonusGameGridWheelConfig& data) const override;

private:
    using Value = rapidjson::Value;
    using Config = BonusGameGridWheelConfig;

    void parseWheelType(const Value& value, Config& output) const;
    void parsePieBorderCsb(const Value& value, Config& output) const;
    void parsePickerAngle(const Value& value, Config& output) const;
    void parseFireSectorBg(const Value& value, Config& output) const;
    // Speed and duration are stored as min and max bounds, not as single numbers.
    void parseSpinSpeed(const Value& value, Config& output) const;
    void parseSpinDuration(const Value& value, Config& output) const;
    void parseSpinStartSfx(const Value& value, Config& output) const;
    void parseSpinStopSfx(const Value& value, Config& output) const;
    void parseComment(const Value& value, Config& output) const;
};
