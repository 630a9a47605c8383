/*
 * Holds the typed reads that the tile view readers share: strings, asset names, effects and the
 * section array itself. Each read looks the member up first and checks its type after, so absence
 * and a wrong type are told apart.
 */
#include "levelassets/AbstractTileViewParser.h"

#include "level/parser/SettingsJson.h"
#include "levelassets/AssetNameRule.h"
#include "levelassets/LevelAssetsJsonKeys.h"

using namespace level_assets_json_keys;

// None has no name here, so a file cannot ask for it by text; leaving the effect key out gives
// nullopt instead.
AbstractTileViewParser::AbstractTileViewParser()
    : m_stringToProgrammaticAnimationId{{"Scale", ProgrammaticAnimationId::Scale},
                                        {"Blink", ProgrammaticAnimationId::Blink},
                                        {"Flash", ProgrammaticAnimationId::Flash}} {}

ProgrammaticAnimationId AbstractTileViewParser::getProgrammaticAnimationIdFromString(const std::string& text) const {
    auto it = m_stringToProgrammaticAnimationId.find(text);
    SETTINGS_RULE(it != m_stringToProgrammaticAnimationId.end(), "Win Animation doesn't exist");
    return it->second;
}

std::string AbstractTileViewParser::parseStringKey(const rapidjson::Value& value, const char* key) {
    const rapidjson::Value* member = settings_json::findMember(value, key);
    // An absent member and an empty string give the same result, so callers cannot tell them
    // apart.
    return member == nullptr ? std::string() : settings_json::stringValue(*member, key);
}

std::string AbstractTileViewParser::parseNameKey(const rapidjson::Value& value, const char* key,
                                                 const std::string& section) {
    std::string name = parseStringKey(value, key);
    // The rule lets an empty name pass, so an absent member is accepted here.
    requirePlainAssetName(name, section, key);
    return name;
}

std::optional<ProgrammaticAnimationId> AbstractTileViewParser::parseAnimationKey(const rapidjson::Value& value,
                                                                                 const char* key) const {
    const rapidjson::Value* member = settings_json::findMember(value, key);
    if (member == nullptr) {
        return std::nullopt;
    }
    return getProgrammaticAnimationIdFromString(settings_json::stringValue(*member, key));
}

const rapidjson::Value& AbstractTileViewParser::getTileViews(const rapidjson::Value& document) {
    // Returns a reference, not a copy: use it only while `document` is alive and unchanged.
    return settings_json::arrayValue(settings_json::requireMember(document, kTileViewsKey), kTileViewsKey);
}
