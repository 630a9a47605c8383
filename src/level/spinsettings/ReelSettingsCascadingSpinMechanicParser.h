#pragma once

#include "engine/base/Json.h"
#include "level/spinsettings/ReelSettingsCascadingSpinMechanic.h"

// Reads a cascading-mechanic "ReelsSettings" object over the given defaults; every key is optional.
class ReelSettingsCascadingSpinMechanicParser {
public:
    ReelSettingsCascadingSpinMechanicParser(const rapidjson::Value& json,
                                            const ReelSettingsCascadingSpinMechanic& defaults);
    ReelSettingsCascadingSpinMechanic parse() const;

    // A reel's time to stop, shared by both mechanics: a number in (0, 3].
    static float parseTimeToStop(const rapidjson::Value& value);

private:
    const rapidjson::Value& m_json;
    ReelSettingsCascadingSpinMechanic m_defaults;
};
