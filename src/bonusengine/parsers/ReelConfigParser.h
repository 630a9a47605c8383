/*
 * Declares the parser that turns one reel's JSON object into a BonusGameGridReelConfig. Its
 * private methods each take one JSON value and the config to write into; all are const, so a
 * reel's values travel in that output and not in the parser.
 */
#pragma once

#include "bonusengine/config/BonusGameGridReelConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads one reel of a vertical wheel grid (an element of "reels").
class ReelConfigParser : public IConfigParser<BonusGameGridReelConfig> {
public:
    ReelConfigParser();

    // Gets the config as const: it can judge values but not repair them.
    void validateParsedData(const BonusGameGridReelConfig& data) const override;

private:
    using Value = rapidjson::Value;
    using Config = BonusGameGridReelConfig;

    void parseSpinSpeed(const Value& value, Config& output) const;
    void parseSpinDuration(const Value& value, Config& output) const;
    void parseSpinMusic(const Value& value, Config& output) const;
    void parseSpinStartSfx(const Value& value, Config& output) const;
    void parseSpinStopSfx(const Value& value, Config& output) const;
    void parseClickSfxs(const Value& value, Config& output) const;
    void parseComment(const Value& value, Config& output) const;
};
