// The Transform game-mode property and the transformer tiles. Both name a target tile, which
// is looked up in the tile set of their own game mode, so they are read once all tiles are known.

#include <algorithm>
#include <memory>

#include "level/parser/LevelJsonKeys.h"
#include "level/parser/LevelParser.h"
#include "level/parser/SettingsJson.h"
#include "level/properties/TransformProperty.h"
#include "level/extraflags/TransformerExtraFlag.h"

using settings_json::findMember;
using settings_json::intValue;
using settings_json::requireMember;
using settings_json::stringOf;
using settings_json::stringValue;
using namespace level_json_keys;

namespace {

// Handles two ways of turning tiles into another tile, a property of the whole game mode and a
// flag on single tiles, and keeps a mode from using both. The two share getTransformToTileId,
// which changes a tile name into an id and refuses unfit targets. The property is parsed and added
// to the mode's properties, while the flag's target id is written into the record the tile already
// holds. The final validation reads both results from m_levelData, so the property and the tile
// flags must be in place before it runs.
const rapidjson::Value& requireGameModes(const rapidjson::Document& jsonDoc) {
    const rapidjson::Value& gameModesJson = requireMember(jsonDoc, kGameModesKey);
    SETTINGS_RULE(gameModesJson.IsArray() && gameModesJson.Size() > 0,
                  "There must be at least one GameMode Defined in LevelConfig");
    return gameModesJson;
}

std::string requireGameModeName(const rapidjson::Value& gameModeJson) {
    // The object test comes first because RapidJSON's HasMember may only be called on an object;
    // && stops before the call otherwise.
    SETTINGS_RULE(gameModeJson.IsObject() && gameModeJson.HasMember(kNameKey), "Game mode name not defined");
    return stringValue(gameModeJson[kNameKey], kNameKey);
}

}  // namespace

// Accepts whole numbers from 1 to 100. Unlike the chance per spin, 0 is refused.
int LevelParser::parseTileTransformationProbability(const rapidjson::Value& json) const {
    SETTINGS_RULE(json.IsObject() && json.HasMember("TileTransformationProbability"),
                  "TileTransformationProbability are not defined for transform");
    const int probability = intValue(json["TileTransformationProbability"], "TileTransformationProbability");
    SETTINGS_RULE(probability > 0, "TileTransformationProbability must be greater than 0");
    SETTINGS_RULE(probability <= 100, "TileTransformationProbability must be equal or less than 100");
    return probability;
}

// Checks only that a string is given. Whether a tile of that name exists is decided in
// getTransformToTileId, which has the tile set.
std::string LevelParser::parseTransformToTileName(const rapidjson::Value& json) const {
    SETTINGS_RULE(json.IsObject() && json.HasMember("TransformToTile"),
                  "TransformToTile are not defined for transform");
    const rapidjson::Value& name = json["TransformToTile"];
    SETTINGS_RULE(name.IsString(), "TransformToTile has to be a string");
    return stringOf(name);
}

// Finds the target by name in one game mode's set and returns its id, so the same name can be
// valid in one mode and unknown in another.
int LevelParser::getTransformToTileId(const std::vector<SlotTile>& tileSet, const std::string& name) const {
    // Tile names are unique within a set, so the first match is the only one.
    auto target = std::find_if(tileSet.begin(), tileSet.end(), [&name](const SlotTile& tile) { return tile.name == name; });
    // Must hold before target is dereferenced below, as the end iterator points at no tile.
    SETTINGS_RULE(target != tileSet.end(), "Transform to tile does not exist in game mode.");
    // The target replaces ordinary tiles in place, so it must be an ordinary one-place tile too.
    const ExtraflagsContainer& flags = target->extraFlags;
    SETTINGS_RULE(!flags.tapTileExtraFlag, "Transform to tile can not be tap tile.");
    SETTINGS_RULE(!flags.rubyExtraFlag, "Transform to tile can not be ruby.");
    SETTINGS_RULE(!flags.stickyExtraFlag, "Transform to tile can not be sticky.");
    SETTINGS_RULE(!flags.stackedSingleExtraFlag, "Transform to tile can not be stacked single.");
    SETTINGS_RULE(!flags.stackedExtraFlag, "Transform to tile can not be stacked.");
    SETTINGS_RULE(!flags.expandingSingleExtraFlag, "Transform to tile can not be expanding Single.");
    SETTINGS_RULE(!flags.expandingExtraFlag, "Transform to tile can not be expanding.");
    SETTINGS_RULE(!flags.classicNudgExtraFlag, "Transform to tile can not be nudg.");
    SETTINGS_RULE(!flags.isMystery, "Transform to tile can not be mystery.");
    return target->id;
}

// Accepts whole numbers from 0 to 100. A mode with 0 still has the property, so
// validateTransfomerExtraFlags still keeps transformer tiles out of it.
int LevelParser::parseTransformationProbabilityPerSpin(const rapidjson::Value& json) const {
    SETTINGS_RULE(json.IsObject() && json.HasMember("TransformationProbabilityPerSpin"),
                  "TransformationProbabilityPerSpin are not defined for transform");
    const int perSpin = intValue(json["TransformationProbabilityPerSpin"], "TransformationProbabilityPerSpin");
    SETTINGS_RULE(perSpin >= 0, "TransformationProbabilityPerSpin must be equal or greater than 0");
    SETTINGS_RULE(perSpin <= 100, "TransformationProbabilityPerSpin must be equal or less than 100");
    return perSpin;
}

std::shared_ptr<TransformProperty> LevelParser::parseTransformProperty(const std::string& gameModeName,
                                                                       const rapidjson::Value& transformJson) const {
    // at() throws if the mode has no tile set, and parseTilesData creates a set only for a mode in
    // which some tile has weight.
    return parseTransformPropertyForTiles(m_levelData.tiles.at(gameModeName), transformJson);
}

// Takes the tile set as an argument, so the target can be looked up in a set other than the one
// stored under a mode's name. The fields are read one after another, and the two chances are
// checked before the target.
std::shared_ptr<TransformProperty> LevelParser::parseTransformPropertyForTiles(
    const std::vector<SlotTile>& tileSet, const rapidjson::Value& transformJson) const {
    const int perSpin = parseTransformationProbabilityPerSpin(transformJson);
    const int tileProbability = parseTileTransformationProbability(transformJson);
    const int targetId = getTransformToTileId(tileSet, parseTransformToTileName(transformJson));
    return std::make_shared<TransformProperty>(perSpin, tileProbability, targetId);
}

// Runs the same field parsers as parseTransformPropertyForTiles and drops their results. With no
// tile set to search, the target's existence and flags aren't checked. A field added to the
// property needs its parser called here as well, or the two would accept different documents.
void LevelParser::validateTransformPropertyForm(const rapidjson::Value& transformJson) const {
    parseTransformationProbabilityPerSpin(transformJson);
    parseTileTransformationProbability(transformJson);
    parseTransformToTileName(transformJson);
}

// Adds the property to the modes that define Transform. A mode without Properties, or without
// Transform inside it, is left as it is.
void LevelParser::parseTransformGameMode(const rapidjson::Document& jsonDoc) {
    for (const rapidjson::Value& gameModeJson : requireGameModes(jsonDoc).GetArray()) {
        const rapidjson::Value* propertiesJson = findMember(gameModeJson, kPropertiesKey);
        if (propertiesJson == nullptr) {
            continue;
        }
        const std::string name = requireGameModeName(gameModeJson);
        auto properties = m_levelData.gameModeNameToGameModeProperties.find(name);
        // The entry must exist already: this method adds to a mode's properties and never creates
        // a mode.
        SETTINGS_RULE(properties != m_levelData.gameModeNameToGameModeProperties.end(),
                      "GameMode name doesn't exist in game mode name to game moderoperties container");
        if (const rapidjson::Value* transformJson = findMember(*propertiesJson, kTransformKey)) {
            properties->second.addProperty(parseTransformProperty(name, *transformJson));
        }
    }
}

// Fills in the target ids of transformer tiles, which until now know their target by name. It
// needs complete tile sets, since a target may be listed after the tile that names it.
void LevelParser::populateTransformToTileIds(const rapidjson::Document& jsonDoc) {
    for (const rapidjson::Value& gameModeJson : requireGameModes(jsonDoc).GetArray()) {
        const std::string name = requireGameModeName(gameModeJson);
        // Looked up for each listed mode, even one without transformer tiles, so a mode that has
        // no tile set makes at() throw.
        const std::vector<SlotTile>& tileSet = m_levelData.tiles.at(name);
        for (const SlotTile& tile : tileSet) {
            // Each game mode parsed its own flag records, so this resolves the target for this
            // mode only.
            if (const std::shared_ptr<TransformerExtraFlag>& transformer = tile.extraFlags.transformerExtraFlag) {
                // The tile is const, but its flag is a shared pointer to a record that isn't, so
                // the id can be written without copying the set.
                transformer->transformToTileId = getTransformToTileId(tileSet, transformer->transformToTileName);
            }
        }
    }
}

// Allows a mode at most one transformer tile, and none if it has the Transform property. What that
// tile may be combined with is checked last.
void LevelParser::validateTransfomerExtraFlags() const {
    for (const auto& [name, properties] : m_levelData.gameModeNameToGameModeProperties) {
        const int transformerCount = getTransformerTileCountInGameMode(name);
        SETTINGS_RULE(transformerCount <= 1, "Only one transformer tile can be defined per game mode");
        // Zero transformers pass with or without the property; one transformer passes only without
        // it.
        SETTINGS_RULE(transformerCount == 0 || !properties.hasProperty(GameModeProperty::Type::Transform),
                      "Game mode with transform property cannot have transformer tiles defined");
        assertTransformerDataIntegrity(m_levelData.tiles.at(name));
    }
}

int LevelParser::getTransformerTileCountInGameMode(const std::string& gameModeName) const {
    const std::vector<SlotTile>& tileSet = m_levelData.tiles.at(gameModeName);
    return static_cast<int>(std::count_if(tileSet.begin(), tileSet.end(), [](const SlotTile& tile) {
        return tile.extraFlags.transformerExtraFlag != nullptr;
    }));
}

// Refuses flags that can't go together with a transformer. Tiles that aren't transformers are
// skipped, so these flags remain free for them.
void LevelParser::assertTransformerDataIntegrity(const std::vector<SlotTile>& tileSet) const {
    for (const SlotTile& tile : tileSet) {
        const ExtraflagsContainer& flags = tile.extraFlags;
        if (!flags.transformerExtraFlag) {
            continue;
        }
        SETTINGS_RULE(!flags.rubyExtraFlag, "Transformer cannot be a Ruby");
        SETTINGS_RULE(!flags.tapTileExtraFlag, "Transformer cannot be a TapATile");
        SETTINGS_RULE(!flags.expandingExtraFlag, "Transformer cannot be Expanding");
        SETTINGS_RULE(!flags.expandingSingleExtraFlag, "Transformer cannot be ExpandingSingle");
        SETTINGS_RULE(!flags.stickyExtraFlag, "Transformer cannot be a Sticky");
        SETTINGS_RULE(!flags.multiplierExtraFlag, "Transformer cannot be a Multiplier");
        SETTINGS_RULE(!flags.stackedSingleExtraFlag, "Transformer cannot be StackedSingle");
        SETTINGS_RULE(!flags.isMystery, "Transformer cannot be a Mystery");
        SETTINGS_RULE(!flags.classicNudgExtraFlag, "Transformer cannot have ClassicNudge extra flag");
        SETTINGS_RULE(!flags.affectedMetersExtraFlag, "Transformer cannot have AffectedMeters extra flag");
        SETTINGS_RULE(!flags.megaExtraFlag, "Transformer cannot a Mega");
    }
}
