#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "level/AlgorithmType.h"
#include "level/GameModePropertyContainer.h"
#include "level/LevelData.h"
#include "level/TransitionType.h"

class GenericBonusGameParser;
class IWinlineAlgorithm;
struct ExtraflagsContainer;

// Turns one level configuration document ("LevelConfig.json") into a LevelData. Sections are
// read in a fixed order, each relying on the ones before it. Every configuration rule is a
// contract check: a level that breaks one cannot be loaded, and a parse that stops leaves no
// half-built level behind. One parser serves the whole application, one level at a time.
class LevelParser {
public:
    using ExtraFlagParser = std::function<void(LevelParser&, ExtraflagsContainer&, const rapidjson::Value&)>;

    explicit LevelParser(const GenericBonusGameParser& genericBonusGameParser);
    LevelParser(const LevelParser&) = delete;
    LevelParser& operator=(const LevelParser&) = delete;

    void parseLevelData(const rapidjson::Document& jsonDoc);
    // Parses the document text first; text that is not JSON is a contract violation, after a
    // log line with the reason and the offset.
    void parseLevelDataFromText(const std::string& documentText);

    // Valid until the next parse: callers that keep a level copy it.
    const LevelData& getLevelData() const { return m_levelData; }

    // True when, in every game mode, every reel has the row count of that mode's first reel.
    bool isGridRectangularInAllGameModes() const;

    TransitionType stringToTransition(const std::string& name) const;
    AlgorithmType stringToAlgorithmType(const std::string& name) const;
    // A new win-line algorithm for the four win-line types; the caller hands it to the rule that
    // owns it. Scatter and Precise have none.
    IWinlineAlgorithm* getWinlineAlgorithmByType(AlgorithmType type) const;

    // Property readers: each reads the value of one property key and adds the property to
    // `properties`, replacing one of the same type.
    void setFreeSpinCountProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const;
    // The name later becomes a file name, so it must be a plain one; `gameModeName` is the mode
    // the property is for and names it in the refusal.
    void setBonusGameNameProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties,
                                  const std::string& gameModeName) const;
    void setPopAndDropProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const;
    void setFixedBetProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const;
    void setMultiplierProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const;
    void setXpMultiplierProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const;
    void setEmptySpaceAboveAndBelowProperty(const rapidjson::Value& jsonNode,
                                            GameModePropertyContainer& properties) const;

    // A name that can be joined to a folder without leaving it: not empty, no path separator,
    // no "..", no leading dot, no NUL.
    static bool isPlainFileName(const std::string& name);

private:
    void resetParseState();
    void parseGameModes(const rapidjson::Document& jsonDoc);
    void parseGameModeProperties(const std::string& gameModeName, const rapidjson::Value& propertiesJson,
                                 GameModePropertyContainer& properties) const;
    void parseMainData(const rapidjson::Document& jsonDoc);
    void parseRowCountsPerReel(const rapidjson::Document& jsonDoc);
    void parseWinlinesData(const rapidjson::Document& jsonDoc);
    void parseWinGroupData(const rapidjson::Document& jsonDoc);
    bool isGameModeName(const std::string& name) const;

    const GenericBonusGameParser& m_genericBonusGameParser;
    std::vector<std::pair<TransitionType, std::string>> m_stringToTransition;
    std::vector<std::pair<AlgorithmType, std::string>> m_stringToAlgorithmType;
    std::map<std::string, int> m_tileNameToTileId;
    std::vector<std::string> m_gameModeNames;
    std::map<std::string, ExtraFlagParser> m_extraFlagNameToParser;
    LevelData m_levelData;
};
