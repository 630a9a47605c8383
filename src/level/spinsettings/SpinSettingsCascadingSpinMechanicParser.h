#pragma once

#include "engine/base/Json.h"
#include "level/spinsettings/SpinSettingsCascadingSpinMechanic.h"

// Reads a cascading-mechanic "RegularSpinSettings" or "FastSpinSettings" object over the given
// defaults; every key is optional.
class SpinSettingsCascadingSpinMechanicParser {
public:
    SpinSettingsCascadingSpinMechanicParser(const rapidjson::Value& json,
                                            const SpinSettingsCascadingSpinMechanic& defaults);
    SpinSettingsCascadingSpinMechanic parse() const;

private:
    const rapidjson::Value& m_json;
    SpinSettingsCascadingSpinMechanic m_defaults;
};
