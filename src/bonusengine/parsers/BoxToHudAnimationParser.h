#pragma once

#include "bonusengine/config/BoxToHudAnimationAssetsConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads how one reward kind travels from a box into the HUD; it has no rule of its own.
class BoxToHudAnimationParser : public IConfigParser<BoxToHudAnimationAssetsConfig> {
public:
    BoxToHudAnimationParser();

    void validateParsedData(const BoxToHudAnimationAssetsConfig& data) const override;

private:
    using Value = rapidjson::Value;
    using Config = BoxToHudAnimationAssetsConfig;

    void parseFlyAnimation(const Value& value, Config& output) const;
    void parseHitHudAnimation(const Value& value, Config& output) const;
    void parseHitRewardAnimation(const Value& value, Config& output) const;
    void parseShowRewardOnFly(const Value& value, Config& output) const;
    void parseMovementDuration(const Value& value, Config& output) const;
    void parseFlyToHudSfx(const Value& value, Config& output) const;
    void parseComment(const Value& value, Config& output) const;
};
