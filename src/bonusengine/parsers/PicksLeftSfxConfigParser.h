#pragma once

#include "bonusengine/config/PicksLeftSfxConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads one entry of a HUD's "picks_left_sfx"; it has no rule and accepts no "comment".
class PicksLeftSfxConfigParser : public IConfigParser<PicksLeftSfxConfig> {
public:
    PicksLeftSfxConfigParser();

    void validateParsedData(const PicksLeftSfxConfig& data) const override;

private:
    void parseFirstAudio(const rapidjson::Value& value, PicksLeftSfxConfig& output) const;
    void parseSecondAudio(const rapidjson::Value& value, PicksLeftSfxConfig& output) const;
};
