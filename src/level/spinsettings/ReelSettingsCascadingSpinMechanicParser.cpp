/*
 * Overlays a reel's JSON object on a copy of the defaults, so a missing key leaves the default in
 * place. The time check is static because the regular mechanic's reel parser applies it too,
 * without an instance.
 */
#include "level/spinsettings/ReelSettingsCascadingSpinMechanicParser.h"

#include "level/parser/SettingsJson.h"
#include "level/spinsettings/SpinSettingsJsonKeys.h"

using namespace spin_settings_json_keys;

// The JSON is held by reference and has to outlive the parser, while the defaults are copied.
ReelSettingsCascadingSpinMechanicParser::ReelSettingsCascadingSpinMechanicParser(
    const rapidjson::Value& json, const ReelSettingsCascadingSpinMechanic& defaults)
    : m_json(json), m_defaults(defaults) {}

float ReelSettingsCascadingSpinMechanicParser::parseTimeToStop(const rapidjson::Value& value) {
    const float timeToStop = static_cast<float>(settings_json::numberValue(value, kTimeToStopKey));
    SETTINGS_RULE(timeToStop > 0.0f && timeToStop <= 3.0f, "timeToStop should be > 0.0 and <= 3.0");
    return timeToStop;
}

ReelSettingsCascadingSpinMechanic ReelSettingsCascadingSpinMechanicParser::parse() const {
    ReelSettingsCascadingSpinMechanic result = m_defaults;
    if (const rapidjson::Value* timeToStop = settings_json::findMember(m_json, kTimeToStopKey)) {
        result.timeToStop = parseTimeToStop(*timeToStop);
    }
    return result;
}
