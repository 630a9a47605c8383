#pragma once

#include "engine/base/Json.h"
#include "level/spinsettings/ReelSettingsRegularSpinMechanic.h"

// Reads a regular-mechanic "ReelsSettings" object over the given defaults; every key is optional.
class ReelSettingsRegularSpinMechanicParser {
public:
    ReelSettingsRegularSpinMechanicParser(const rapidjson::Value& json,
                                          const ReelSettingsRegularSpinMechanic& defaults);
    ReelSettingsRegularSpinMechanic parse() const;

private:
    const rapidjson::Value& m_json;
    ReelSettingsRegularSpinMechanic m_defaults;
};
