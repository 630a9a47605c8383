// The "GameModeOptions" cards of pick-a-game-mode choices and the "MeterConfigData" meter
// settings per game mode.
#include <utility>

#include "level/modes/GameMode.h"
#include "level/parser/SettingsJson.h"
#include "levelassets/AssetNameRule.h"
#include "levelassets/LevelAssetsJsonKeys.h"
#include "levelassets/LevelAssetsParser.h"

using namespace level_assets_json_keys;
using namespace settings_json;

namespace {

constexpr size_t kMaxOptionalTexts = 3;

// A meter tile member that must be there, read as a string.
std::string requiredTileString(const rapidjson::Value& tile, const char* key) {
    // Looked up by hand so that the message can say it is a meter tile that lacks the member and
    // name the key. A member of the wrong type is left to stringValue.
    const rapidjson::Value* member = findMember(tile, key);
    SETTINGS_RULE(member != nullptr, std::string("Meter tiles should have ") + key);
    return stringValue(*member, key);
}

}  // namespace

// Builds a two-level map, from trigger tile id to game mode name to card. Duplicates are dropped
// on both levels in favour of the first, unlike the game mode views, where the last one stays. An
// element with an empty options array still takes its trigger tile's place, so a later element for
// that tile is ignored.
void LevelAssetsParser::parseGameModeOptionsViewData(LevelAssetsData& data, const rapidjson::Value& document) const {
    const rapidjson::Value* section = findMember(document, kGameModeOptionsKey);
    if (section == nullptr) {
        return;
    }
    std::map<int, std::map<std::string, GameModeOptionViewData>> triggerTileIdToOptions;
    for (const rapidjson::Value& element : arrayValue(*section, kGameModeOptionsKey).GetArray()) {
        const int triggerTileId = requireInt(element, kTriggerTileIdKey);
        std::map<std::string, GameModeOptionViewData> options;
        for (const rapidjson::Value& option : arrayValue(requireMember(element, kOptionsKey), kOptionsKey).GetArray()) {
            std::string gameModeName;
            // The card is parsed before it is known whether its game mode is already taken, so a
            // broken rule in a duplicate card refuses the file even though the card would have
            // been dropped.
            GameModeOptionViewData card = parseGameModeOptionViewData(option, gameModeName);
            // The first card of a game mode wins.
            options.emplace(std::move(gameModeName), std::move(card));
        }
        // The first element of a trigger tile wins.
        triggerTileIdToOptions.emplace(triggerTileId, std::move(options));
    }
    data.triggerTileIdToGameModeOptions = std::move(triggerTileIdToOptions);
}

// Returns the card and passes the game mode name back through the reference, because the caller
// needs it as the map key. The four strings are all read before the first one is tested for being
// empty, so a missing member is reported ahead of an empty one.
GameModeOptionViewData LevelAssetsParser::parseGameModeOptionViewData(const rapidjson::Value& option,
                                                                      std::string& gameModeName) const {
    GameModeOptionViewData card;
    gameModeName = requireString(option, kGameModeNameKey);
    card.gameModeNameToDisplay = requireString(option, kGameModeNameToDisplayKey);
    card.frameName = requireString(option, kImageNameKey);
    card.subtitle = requireString(option, kSubtitleKey);
    SETTINGS_RULE(!gameModeName.empty(), "Game mode option data GameModeName cannot be empty");
    SETTINGS_RULE(!card.gameModeNameToDisplay.empty(), "Game mode option data GameModeNameToDisplay cannot be empty");
    SETTINGS_RULE(!card.frameName.empty(), "Game mode option data Image name cannot be empty");
    SETTINGS_RULE(!card.subtitle.empty(), "Game mode option data Subtitle cannot be empty");
    // The member itself is required; a card without extra lines has to give an empty array.
    card.optionalTexts = parseGameModeOptionsViewTexts(requireMember(option, kOptionalTextsKey));
    return card;
}

std::vector<std::string> LevelAssetsParser::parseGameModeOptionsViewTexts(const rapidjson::Value& value) const {
    const rapidjson::Value& texts = arrayValue(value, kOptionalTextsKey);
    // Counts the raw entries, before empty lines are dropped below: "a", "", "b" gives two lines,
    // while "a", "", "b", "" is refused although only two would remain.
    SETTINGS_RULE(texts.Size() <= kMaxOptionalTexts, "At most 3 optional text lines can be specified");
    std::vector<std::string> lines;
    for (const rapidjson::Value& text : texts.GetArray()) {
        std::string line = stringValue(text, kOptionalTextsKey);
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// The section is an object whose member names are the game modes, not an array as in the options
// above. Leaving it out is accepted, but once present it must configure the default game mode, so
// an empty object is refused.
void LevelAssetsParser::parseMeterConfigData(LevelAssetsData& data, const rapidjson::Value& document) const {
    const rapidjson::Value* section = findMember(document, kMeterConfigDataKey);
    if (section == nullptr) {
        return;
    }
    bool hasDefault = false;
    std::map<std::string, MeterConfigData> gameModeNameToMeterConfigData;
    for (const auto& member : objectValue(*section, kMeterConfigDataKey).GetObject()) {
        const std::string gameModeName = stringOf(member.name);
        // Or-ed with the earlier result, so the game modes that follow the default one do not
        // reset the flag.
        hasDefault = hasDefault || gameModeName == GameMode::m_defaultGameModeName;
        // Read in its own statement because C++ does not fix the order in which constructor
        // arguments are evaluated. This way a wrong button flag is reported before any fault in
        // the tiles.
        const bool showButton = parseShowMeterActivateButton(member.value);
        MeterConfigData config(showButton, parseMeterTileConfigs(member.value));
        // The first configuration of a game mode wins.
        gameModeNameToMeterConfigData.emplace(gameModeName, std::move(config));
    }
    SETTINGS_RULE(hasDefault, "MeterConfigData should have Default");
    data.gameModeNameToMeterConfigData = std::move(gameModeNameToMeterConfigData);
}

// Leaving the member out means no button. A present value has to be a JSON boolean: 1 or "true" is
// refused, not converted.
bool LevelAssetsParser::parseShowMeterActivateButton(const rapidjson::Value& value) const {
    const rapidjson::Value* show = findMember(value, kShowMeterActivateButtonKey);
    if (show == nullptr) {
        return false;
    }
    SETTINGS_RULE(show->IsBool(), "Incorrect type for ShowMeterActivateButton parameter");
    return show->GetBool();
}

// A game mode without tile data gets an empty set and is still a valid configuration. A repeated
// tile name is parsed and checked in full before the set ignores it.
MeterConfigData::MeterTileConfigs LevelAssetsParser::parseMeterTileConfigs(const rapidjson::Value& value) const {
    MeterConfigData::MeterTileConfigs configs;
    const rapidjson::Value* tiles = findMember(value, kTilesDataKey);
    if (tiles == nullptr) {
        return configs;
    }
    for (const rapidjson::Value& tile : arrayValue(*tiles, kTilesDataKey).GetArray()) {
        // The first config of a tile name wins; the set keeps them ordered by name.
        configs.insert(parseMeterTileConfig(tile));
    }
    return configs;
}

MeterTileConfig LevelAssetsParser::parseMeterTileConfig(const rapidjson::Value& tile) const {
    const std::string name = requiredTileString(tile, kMeterTileNameKey);
    const std::string flowParticleNodeName = requiredTileString(tile, kFlowParticleNodeNameKey);
    const std::string flowExplosionParticleNodeName = requiredTileString(tile, kFlowExplosionParticleNodeNameKey);
    const rapidjson::Value* start = findMember(tile, kFlowParticleStartKey);
    SETTINGS_RULE(start != nullptr, "Meter tiles should have flowParticleRelativeStartPosition");
    // Follows the same rules as the projectile start of the transformer tile animation: x and y
    // both present, each from -1 to 1.
    const engine::Vec2 position = parseRelativeStartPosition(*start);
    return MeterTileConfig(name, flowParticleNodeName, flowExplosionParticleNodeName, position,
                           parseFlowSoundName(tile));
}

// The sound is optional, and without the member the method returns before the name check. A
// present name must pass that check, and a refusal names the meter section and this key.
std::string LevelAssetsParser::parseFlowSoundName(const rapidjson::Value& value) const {
    const rapidjson::Value* sound = findMember(value, kFlowSoundNameKey);
    if (sound == nullptr) {
        return "";
    }
    std::string name = stringValue(*sound, kFlowSoundNameKey);
    requirePlainAssetName(name, kMeterConfigDataKey, kFlowSoundNameKey);
    return name;
}
