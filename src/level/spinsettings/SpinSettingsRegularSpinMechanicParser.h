#pragma once

#include "engine/base/Json.h"
#include "level/spinsettings/SpinSettingsRegularSpinMechanic.h"

// Reads a regular-mechanic "RegularSpinSettings" or "FastSpinSettings" object over the given
// defaults; every key is optional.
class SpinSettingsRegularSpinMechanicParser {
public:
    SpinSettingsRegularSpinMechanicParser(const rapidjson::Value& json,
                                          const SpinSettingsRegularSpinMechanic& defaults);
    SpinSettingsRegularSpinMechanic parse() const;

    // A delay between reel events, shared by both mechanics: a positive number of seconds.
    static float parseDelay(const rapidjson::Value& value);

private:
    const rapidjson::Value& m_json;
    SpinSettingsRegularSpinMechanic m_defaults;
};
