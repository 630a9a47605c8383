// Meters of the game modes and their exit points.

#include <algorithm>
#include <memory>

#include "level/extraflags/AffectedMetersExtraFlag.h"
#include "level/parser/LevelJsonKeys.h"
#include "level/parser/LevelParser.h"
#include "level/data/Meter.h"
#include "level/data/MeterExitPoint.h"
#include "level/properties/MetersProperty.h"
#include "level/parser/SettingsJson.h"

using settings_json::intValue;
using settings_json::requireMember;
using settings_json::stringValue;
using namespace level_json_keys;

// Reads the meters of the game modes from the level document and stores them as a MetersProperty
// on the mode they belong to. Control runs down the document's own nesting: the list of modes, the
// meter list of one mode, then the exit points of one meter. An exit point carries a property
// container derived from its target mode, so the table of mode properties in m_levelData is both
// read and written during the parse and must hold an entry for the modes beforehand. The check of
// the tiles' affected meters compares finished tile sets with finished meters, so it has to run
// after both are read.
void LevelParser::parseGameModeMeterPropertiesTwice(const rapidjson::Document& jsonDoc) {
    // An exit point copies the meters its target game mode has when the exit point is read. In
    // the first pass a target listed later (or the mode itself) has none yet; in the second every
    // target has its first-pass meters, and the second pass's properties replace the first's.
    parseGameModeMeterProperties(jsonDoc);
    parseGameModeMeterProperties(jsonDoc);
}

void LevelParser::parseGameModeMeterProperties(const rapidjson::Document& jsonDoc) {
    const rapidjson::Value& gameModesJson = requireMember(jsonDoc, kGameModesKey);
    SETTINGS_RULE(gameModesJson.IsArray() && gameModesJson.Size() > 0,
                  "There must be at least one GameMode Defined in LevelConfig");
    for (const rapidjson::Value& gameModeJson : gameModesJson.GetArray()) {
        // Properties is demanded of a mode here, while Meters inside it is optional: a mode
        // without meters is skipped and gets no MetersProperty.
        const rapidjson::Value& propertiesJson = requireMember(gameModeJson, kPropertiesKey);
        if (!propertiesJson.IsObject() || !propertiesJson.HasMember(kMetersKey)) {
            continue;
        }
        const std::string name = stringValue(requireMember(gameModeJson, kNameKey), kNameKey);
        // at() throws for an unknown name instead of adding an entry, so the mode must have been
        // registered before this parse.
        m_levelData.gameModeNameToGameModeProperties.at(name).addProperty(
            parseMeterProperty(propertiesJson[kMetersKey], name));
    }
}

// Turns one mode's meter list into a property, keeping the document's order. An empty list is
// accepted and gives a property without meters, but a meter that is listed needs a start, a name
// and at least one exit point.
std::shared_ptr<MetersProperty> LevelParser::parseMeterProperty(const rapidjson::Value& metersJson,
                                                                const std::string& gameModeName) const {
    SETTINGS_RULE(metersJson.IsArray(), "JSON: Meters should be an array");
    std::vector<Meter> meters;
    for (const rapidjson::Value& meterJson : metersJson.GetArray()) {
        SETTINGS_RULE(meterJson.IsObject(), "JSON: a meter should be an object");
        SETTINGS_RULE(meterJson.HasMember(kExitPointsKey), "ExitPoints are not defined for meter");
        SETTINGS_RULE(meterJson.HasMember(kStartKey), "Start not defined for meter");
        // The start is read ahead of the exit points because parseExitPoints compares their values
        // with it.
        const int start = intValue(meterJson[kStartKey], kStartKey);

        const rapidjson::Value& exitPointsJson = meterJson[kExitPointsKey];
        SETTINGS_RULE(exitPointsJson.IsArray(), "JSON: ExitPoints should be an array");
        SETTINGS_RULE(!exitPointsJson.Empty(), "At Least one exit point should be defined for meter");
        std::vector<MeterExitPoint> exitPoints = parseExitPoints(exitPointsJson, start, gameModeName);

        SETTINGS_RULE(meterJson.HasMember(kNameKey), "Meter name not defined");
        const std::string name = stringValue(meterJson[kNameKey], kNameKey);
        meters.emplace_back(start, name, exitPoints);
    }
    return std::make_shared<MetersProperty>(meters);
}

// Reads the exit points of one meter in document order. Nothing is sorted or merged, so two points
// with the same value or priority both stay in the result.
std::vector<MeterExitPoint> LevelParser::parseExitPoints(const rapidjson::Value& exitPointsJson, int start,
                                                         const std::string& gameModeName) const {
    std::vector<MeterExitPoint> exitPoints;
    for (const rapidjson::Value& exitPointJson : exitPointsJson.GetArray()) {
        SETTINGS_RULE(exitPointJson.IsObject(), "JSON: an exit point should be an object");
        SETTINGS_RULE(exitPointJson.HasMember(kExitPointKey), "ExitPoint value is not defined");
        const int value = intValue(exitPointJson[kExitPointKey], kExitPointKey);
        // A meter that starts at 5 can have an exit at 4 or 6, but not at 5, where it would
        // already stand before anything moved it.
        SETTINGS_RULE(value != start, "Exit point value should not be equal to meter start value.");
        SETTINGS_RULE(exitPointJson.HasMember(kPriorityKey), "Priority value is not defined");
        const int priority = intValue(exitPointJson[kPriorityKey], kPriorityKey);

        MeterExitPoint exitPoint(value, priority);
        SETTINGS_RULE(exitPointJson.HasMember(kChangeGameModeToKey), "Meter hasn't defined change gameMode to.");
        exitPoint.changeGameModeTo = stringValue(exitPointJson[kChangeGameModeToKey], kChangeGameModeToKey);
        SETTINGS_RULE(exitPointJson.HasMember(kTransitionTypeKey), "Meter hasn't defined transition type.");
        exitPoint.transitionType =
            stringToTransition(stringValue(exitPointJson[kTransitionTypeKey], kTransitionTypeKey));
        // Built once for the two checks below, to tell them which exit point is meant: value 10
        // and priority 2 give "the exit point at 10 with priority 2 of a meter in game mode ...".
        const std::string owner = "the exit point at " + std::to_string(value) + " with priority " +
                                  std::to_string(priority) + " of a meter in game mode \"" + gameModeName + "\"";
        processTransitionType(exitPoint, exitPointJson, owner);

        auto target = m_levelData.gameModeNameToGameModeProperties.find(exitPoint.changeGameModeTo);
        // Must hold before target->second is read, since an end iterator can't be dereferenced.
        SETTINGS_RULE(target != m_levelData.gameModeNameToGameModeProperties.end(), "Game mode isn't defined");
        GameModePropertyContainer properties =
            getGameModePropertiesForTrigger(exitPointJson, target->second, exitPoint.changeGameModeTo, &m_levelData);
        checkTransitionTargetCanEnd(exitPoint, properties, owner);
        // The container is moved only after checkTransitionTargetCanEnd has looked at it; past
        // this line the local must not be read.
        exitPoint.setGameModeProperties(std::move(properties));
        exitPoints.push_back(std::move(exitPoint));
    }
    return exitPoints;
}

// Ensures that a meter named by a tile exists in the same game mode. A mode that no tile appears
// in has no entry in the tiles map and isn't visited.
void LevelParser::validateAffectedMeters() const {
    for (const auto& [gameModeName, tileSet] : m_levelData.tiles) {
        // A bonus game mode plays its bonus game, not spins.
        if (m_levelData.gameModeNameToGameModeProperties.at(gameModeName).hasProperty(
                GameModeProperty::Type::BonusGameName)) {
            continue;
        }
        const std::shared_ptr<const std::vector<Meter>> meters = extractMetersForGameMode(gameModeName);
        for (const SlotTile& tile : tileSet) {
            if (!tile.extraFlags.affectedMetersExtraFlag) {
                continue;
            }
            for (const AffectedMeter& affected : tile.extraFlags.affectedMetersExtraFlag->affectedMeters) {
                // Names are compared exactly, including case. Over an empty meter list any_of
                // gives false, so in a mode without meters any affected meter breaks the rule.
                const bool known = std::any_of(meters->begin(), meters->end(), [&](const Meter& meter) {
                    return meter.getName() == affected.meterName;
                });
                SETTINGS_RULE(known, "AffectedMeters MeterName \"" + affected.meterName + "\" of tile \"" + tile.name +
                                         "\" is not a meter of game mode \"" + gameModeName + "\"");
            }
        }
    }
}
