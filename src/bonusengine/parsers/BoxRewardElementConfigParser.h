#pragma once

#include "bonusengine/config/BoxRewardElementConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads one reward display of a box kind. A display given in the file starts empty, not from the
// kind's default scene, so it must name its own scene.
class BoxRewardElementConfigParser : public IConfigParser<BoxRewardElementConfig> {
public:
    BoxRewardElementConfigParser();

    void validateParsedData(const BoxRewardElementConfig& data) const override;

private:
    void parseCsbFile(const rapidjson::Value& value, BoxRewardElementConfig& output) const;
    void parseBackground(const rapidjson::Value& value, BoxRewardElementConfig& output) const;
    void parseComment(const rapidjson::Value& value, BoxRewardElementConfig& output) const;
};
