#pragma once

#include <map>
#include <string>

#include "engine/base/Json.h"
#include "level/data/LevelData.h"
#include "level/settings/ProgressionMechanic.h"

class LevelParser;

// Loads level configuration files and keeps one parsed copy per level index for the life of the
// application, so a level is parsed once however often it is opened. Every level rule is a
// contract check; a load that stops leaves the cache as it was.
class LevelManager {
public:
    LevelManager(LevelParser& levelParser, ProgressionMechanic progressionMechanic);
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    // Does nothing when the index is cached (the file is not even read); otherwise parses the
    // file and caches a copy under the index.
    void load(const std::string& fileName, int levelIndex);
    // Reads and parses a level file without touching the cache. The result is the parser's and
    // valid until its next parse.
    const LevelData& parseLevelData(const std::string& fileName) const;
    rapidjson::Document parseJsonString(const std::string& text) const;
    void validateProgressionMechanicAndRubies(const LevelData& levelData) const;

    const LevelData& getLevelData(int levelIndex) const;
    bool isLevelDataLoaded(int levelIndex) const;
    void removeLevelData(int levelIndex);
    void clear();

private:
    rapidjson::Document parseJsonText(const std::string& text, const std::string& fileName) const;

    std::map<int, LevelData> m_levels;
    LevelParser& m_levelParser;
    ProgressionMechanic m_progressionMechanic;
};
