/*
 * Overlays a cascading-mechanic JSON object on a copy of the defaults. The delay and the nested
 * reel object are both optional. The reel object is read over the reel settings already in the
 * result, so a key it leaves out keeps its default.
 */
#include "level/spinsettings/SpinSettingsCascadingSpinMechanicParser.h"

#include "level/spinsettings/ReelSettingsCascadingSpinMechanicParser.h"
#include "level/parser/SettingsJson.h"
#include "level/spinsettings/SpinSettingsRegularSpinMechanicParser.h"
#include "level/spinsettings/SpinSettingsJsonKeys.h"

using namespace spin_settings_json_keys;

SpinSettingsCascadingSpinMechanicParser::SpinSettingsCascadingSpinMechanicParser(
    const rapidjson::Value& json, const SpinSettingsCascadingSpinMechanic& defaults)
    : m_json(json), m_defaults(defaults) {}

SpinSettingsCascadingSpinMechanic SpinSettingsCascadingSpinMechanicParser::parse() const {
    SpinSettingsCascadingSpinMechanic result = m_defaults;
    if (const rapidjson::Value* delay = settings_json::findMember(m_json, kDelayBetweenEachReelSpinningKey)) {
        // The number goes through parseDelay of the regular mechanic's parser and then meets the
        // setter's own rule that it be above 0.
        result.setDelayBetweenEachReelSpinning(SpinSettingsRegularSpinMechanicParser::parseDelay(*delay));
    }
    if (const rapidjson::Value* reels = settings_json::findMember(m_json, kReelsSettingsKey)) {
        result.setReelSettings(ReelSettingsCascadingSpinMechanicParser(*reels, result.getReelSettings()).parse());
    }
    return result;
}
