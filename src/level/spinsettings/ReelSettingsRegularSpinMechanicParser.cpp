/*
 * Starts from the defaults and replaces the speed, stop time and stop effect whose keys are
 * present. The stop time goes through the cascading parser's check, so one limit serves both
 * mechanics. The effect is given by name and resolved through the ReelStopEffects table.
 */
#include "level/spinsettings/ReelSettingsRegularSpinMechanicParser.h"

#include "level/spinsettings/ReelSettingsCascadingSpinMechanicParser.h"
#include "level/parser/SettingsJson.h"
#include "level/spinsettings/SpinSettingsJsonKeys.h"

using namespace spin_settings_json_keys;

ReelSettingsRegularSpinMechanicParser::ReelSettingsRegularSpinMechanicParser(
    const rapidjson::Value& json, const ReelSettingsRegularSpinMechanic& defaults)
    : m_json(json), m_defaults(defaults) {}

ReelSettingsRegularSpinMechanic ReelSettingsRegularSpinMechanicParser::parse() const {
    ReelSettingsRegularSpinMechanic result = m_defaults;
    if (const rapidjson::Value* speed = settings_json::findMember(m_json, kSpeedKey)) {
        // The speed is written into the local result and checked there, so m_defaults stays
        // untouched.
        result.speed = static_cast<float>(settings_json::numberValue(*speed, kSpeedKey));
        SETTINGS_RULE(result.speed > 0.0f && result.speed <= 10000.0f,
                      "reelSpeed should be > 0.0 and <= 10000.0 to run smoothly");
    }
    if (const rapidjson::Value* timeToStop = settings_json::findMember(m_json, kTimeToStopKey)) {
        result.timeToStop = ReelSettingsCascadingSpinMechanicParser::parseTimeToStop(*timeToStop);
    }
    if (const rapidjson::Value* stopEffect = settings_json::findMember(m_json, kStopEffectKey)) {
        const ReelStopEffect* effect = ReelStopEffects::find(settings_json::stringValue(*stopEffect, kStopEffectKey));
        // The lookup gives null for an unknown name, so this rule has to come before the
        // dereference.
        SETTINGS_RULE(effect != nullptr, "StopEffect is invalid (not found in actionsMap");
        // Copies the function, so the settings hold no pointer into the table.
        result.stopEffect = *effect;
    }
    return result;
}
