#pragma once

#include <map>
#include <string>

#include "engine/base/Json.h"
#include "level/spinsettings/SpinSettingsPerType.h"

// Layers the "SpinSettingsPerType" member of `json` over the given defaults. `json` is the object
// that may hold the member: the game settings' "GameplaySettings", or a level's assets
// configuration, whose defaults are then the game's values.
class SpinSettingsPerTypeParser {
public:
    SpinSettingsPerTypeParser(const rapidjson::Value& json, const SpinSettingsPerType& defaults);
    SpinSettingsPerType parse() const;

    // The mechanic of a "SpinMechanic" name; names are case-sensitive.
    SpinMechanic getSpinMechanicFromString(const std::string& name) const;
    static const std::map<std::string, SpinMechanic>& stringToSpinMechanic();

private:
    void parseRegularSpinMechanicPair(const rapidjson::Value& object, SpinSettingsPerType& result) const;
    void parseCascadingSpinMechanicPair(const rapidjson::Value& object, SpinSettingsPerType& result) const;

    const rapidjson::Value& m_json;
    SpinSettingsPerType m_defaults;
};
