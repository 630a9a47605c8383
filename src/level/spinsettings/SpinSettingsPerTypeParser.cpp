/*
 * Layers a JSON object of spin settings over a copy of the defaults and returns that copy. parse()
 * finds the per-type object, settles the mechanic, then hands the object that holds the settings
 * to the reader of one mechanic's pair. The pair readers seed their nested parsers with the values
 * already in the result, so a missing "RegularSpinSettings" or "FastSpinSettings" leaves that half
 * as the defaults had it.
 */
#include "level/spinsettings/SpinSettingsPerTypeParser.h"

#include "level/parser/SettingsJson.h"
#include "level/spinsettings/SpinSettingsCascadingSpinMechanicParser.h"
#include "level/spinsettings/SpinSettingsJsonKeys.h"
#include "level/spinsettings/SpinSettingsRegularSpinMechanicParser.h"

using namespace spin_settings_json_keys;

SpinSettingsPerTypeParser::SpinSettingsPerTypeParser(const rapidjson::Value& json, const SpinSettingsPerType& defaults)
    : m_json(json), m_defaults(defaults) {}

const std::map<std::string, SpinMechanic>& SpinSettingsPerTypeParser::stringToSpinMechanic() {
    // Built on the first call and shared by all parsers from then on.
    static const std::map<std::string, SpinMechanic> table = {
        {"Regular", SpinMechanic::Regular},
        {"Cascading", SpinMechanic::Cascading},
    };
    return table;
}

SpinMechanic SpinSettingsPerTypeParser::getSpinMechanicFromString(const std::string& name) const {
    const auto& table = stringToSpinMechanic();
    auto it = table.find(name);
    // This must come before the dereference: an unknown name, "regular" in lower case included,
    // gives end().
    SETTINGS_RULE(it != table.end(), "Defined mechanics not supported");
    return it->second;
}

SpinSettingsPerType SpinSettingsPerTypeParser::parse() const {
    SpinSettingsPerType result = m_defaults;
    const rapidjson::Value* perType = settings_json::findMember(m_json, kSpinSettingsPerTypeKey);
    // An absent member is no error: the defaults come back whole, mechanic included.
    if (perType == nullptr) {
        return result;
    }
    settings_json::objectValue(*perType, kSpinSettingsPerTypeKey);
    if (const rapidjson::Value* defaultJson = settings_json::findMember(*perType, kDefaultKey)) {
        settings_json::objectValue(*defaultJson, kDefaultKey);
        const rapidjson::Value* mechanic = settings_json::findMember(*defaultJson, kSpinMechanicKey);
        // A "Default" object has to name its mechanic; the one in the defaults does not stand in
        // for it.
        SETTINGS_RULE(mechanic != nullptr, "SpinMechanic should be defined");
        result.setSpinMechanic(getSpinMechanicFromString(settings_json::stringValue(*mechanic, kSpinMechanicKey)));
        // Tests the mechanic stored one line earlier. The else branch means Cascading only because
        // the name table has just two entries; a third one would need its own branch here.
        if (result.getSpinMechanic() == SpinMechanic::Regular) {
            parseRegularSpinMechanicPair(*defaultJson, result);
        } else {
            parseCascadingSpinMechanicPair(*defaultJson, result);
        }
    } else {
        // Without "Default" the object itself holds the pair, always in the regular form.
        parseRegularSpinMechanicPair(*perType, result);
    }
    return result;
}

void SpinSettingsPerTypeParser::parseRegularSpinMechanicPair(const rapidjson::Value& object,
                                                             SpinSettingsPerType& result) const {
    // The two halves are independent: an object with only "FastSpinSettings" changes the fast
    // values and leaves the regular ones alone.
    if (const rapidjson::Value* regular = settings_json::findMember(object, kRegularSpinSettingsKey)) {
        result.setRegularSpinSettingsRegularSpinMechanic(
            SpinSettingsRegularSpinMechanicParser(*regular, result.getRegularSpinSettingsRegularSpinMechanic())
                .parse());
    }
    if (const rapidjson::Value* fast = settings_json::findMember(object, kFastSpinSettingsKey)) {
        result.setFastSpinSettingsRegularSpinMechanic(
            SpinSettingsRegularSpinMechanicParser(*fast, result.getFastSpinSettingsRegularSpinMechanic()).parse());
    }
}

// Writes only the cascading fields, so the regular mechanic's values in `result` stay as the
// defaults gave them.
void SpinSettingsPerTypeParser::parseCascadingSpinMechanicPair(const rapidjson::Value& object,
                                                               SpinSettingsPerType& result) const {
    if (const rapidjson::Value* regular = settings_json::findMember(object, kRegularSpinSettingsKey)) {
        result.setRegularSpinSettingsCascadingSpinMechanic(
            SpinSettingsCascadingSpinMechanicParser(*regular, result.getRegularSpinSettingsCascadingSpinMechanic())
                .parse());
    }
    if (const rapidjson::Value* fast = settings_json::findMember(object, kFastSpinSettingsKey)) {
        result.setFastSpinSettingsCascadingSpinMechanic(
            SpinSettingsCascadingSpinMechanicParser(*fast, result.getFastSpinSettingsCascadingSpinMechanic()).parse());
    }
}
