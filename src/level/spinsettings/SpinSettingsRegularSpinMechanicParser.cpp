/*
 * Reads the regular mechanic's delays and reel settings over a copy of the defaults. Each key
 * found goes through a typed read and then a setter of the result; a key not found leaves its
 * default in place.
 */
#include "level/spinsettings/SpinSettingsRegularSpinMechanicParser.h"

#include "level/spinsettings/ReelSettingsRegularSpinMechanicParser.h"
#include "level/parser/SettingsJson.h"
#include "level/spinsettings/SpinSettingsJsonKeys.h"

using namespace spin_settings_json_keys;

SpinSettingsRegularSpinMechanicParser::SpinSettingsRegularSpinMechanicParser(
    const rapidjson::Value& json, const SpinSettingsRegularSpinMechanic& defaults)
    : m_json(json), m_defaults(defaults) {}

float SpinSettingsRegularSpinMechanicParser::parseDelay(const rapidjson::Value& value) {
    // The type comes first because GetDouble needs a number. Integers pass too: 2 is read as 2.0.
    SETTINGS_RULE(value.IsNumber(), "Delay is of incorrect type");
    // Compared before narrowing to float. A value such as 1e-60 passes here, turns into 0 in the
    // cast and is then refused by the setter's own check.
    SETTINGS_RULE(value.GetDouble() > 0.0, "Delay  needs to be greater than 0.");
    return static_cast<float>(value.GetDouble());
}

SpinSettingsRegularSpinMechanic SpinSettingsRegularSpinMechanicParser::parse() const {
    SpinSettingsRegularSpinMechanic result = m_defaults;
    if (const rapidjson::Value* delay = settings_json::findMember(m_json, kDelayBeforeFirstReelStoppingKey)) {
        result.setDelayBeforeFirstReelStopping(parseDelay(*delay));
    }
    if (const rapidjson::Value* delay = settings_json::findMember(m_json, kDelayBetweenEachReelStoppingKey)) {
        result.setDelayBetweenEachReelStopping(parseDelay(*delay));
    }
    if (const rapidjson::Value* delay = settings_json::findMember(m_json, kDelayBetweenEachReelFastStoppingKey)) {
        result.setDelayBetweenEachReelFastStopping(parseDelay(*delay));
    }
    if (const rapidjson::Value* reels = settings_json::findMember(m_json, kReelsSettingsKey)) {
        result.setReelSettings(ReelSettingsRegularSpinMechanicParser(*reels, result.getReelSettings()).parse());
    }
    return result;
}
