/*
 * Reads level files, has LevelParser turn them into LevelData, and keeps a copy per level index.
 * The parser holds a single result that each parse replaces, which is why load copies it into the
 * map. Unreadable files, broken JSON and forbidden ruby tiles stop at a rule before the cache is
 * touched. File problems are logged with their details first, as the rule texts are fixed.
 */
#include "level/parser/LevelManager.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "level/parser/LevelParser.h"
#include "level/parser/SettingsRule.h"
#include "level/extraflags/RubyExtraFlag.h"

namespace {
constexpr const char* kLogTag = "LevelManager";
}

LevelManager::LevelManager(LevelParser& levelParser, ProgressionMechanic progressionMechanic)
    : m_levelParser(levelParser), m_progressionMechanic(progressionMechanic) {}

void LevelManager::load(const std::string& fileName, int levelIndex) {
    if (isLevelDataLoaded(levelIndex)) {
        return;
    }
    // The level is parsed completely before the cache changes.
    const LevelData& parsed = parseLevelData(fileName);
    // Copies the parser's result, which the next parse would overwrite. The early return above
    // means the index is free, so emplace does insert.
    m_levels.emplace(levelIndex, parsed);
}

// The method is const for the cache only: through the reference member it still replaces the
// parser's current level.
const LevelData& LevelManager::parseLevelData(const std::string& fileName) const {
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    std::string text;
    const engine::FileStatus status = fileUtils->readContents(fileName, text);
    if (status != engine::FileStatus::OK) {
        engine::log(engine::LogLevel::Error, kLogTag, "level file %s cannot be read (status %d)", fileName.c_str(),
                    static_cast<int>(status));
    }
    // A missing file gets its own message; the next rule covers the remaining read failures.
    SETTINGS_RULE(status != engine::FileStatus::NotExists, "Levels JSON file missing.");
    SETTINGS_RULE(status == engine::FileStatus::OK, "Levels JSON file cannot be read.");

    const rapidjson::Document document = parseJsonText(text, fileName);
    m_levelParser.parseLevelData(document);
    validateProgressionMechanicAndRubies(m_levelParser.getLevelData());
    return m_levelParser.getLevelData();
}

rapidjson::Document LevelManager::parseJsonString(const std::string& text) const { return parseJsonText(text, ""); }

rapidjson::Document LevelManager::parseJsonText(const std::string& text, const std::string& fileName) const {
    rapidjson::Document document;
    const std::string jsonError = engine::parseJson(document, text);
    if (!jsonError.empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "level file %s is not valid JSON: %s",
                    fileName.empty() ? "(text)" : fileName.c_str(), jsonError.c_str());
    }
    SETTINGS_RULE(!document.HasParseError(), "Levels JSON file contains error.");
    return document;
}

// Under any other mechanic ruby tiles are accepted unchecked. Under Linear a single tile with a
// ruby flag, in whichever mode, rejects the level.
void LevelManager::validateProgressionMechanicAndRubies(const LevelData& levelData) const {
    if (m_progressionMechanic != ProgressionMechanic::Linear) {
        return;
    }
    for (const auto& [gameModeName, tiles] : levelData.tiles) {
        for (const SlotTile& tile : tiles) {
            SETTINGS_RULE(!tile.extraFlags.rubyExtraFlag,
                          "A level cannot have a ruby tile if the Progression Mechanic is Linear");
        }
    }
}

const LevelData& LevelManager::getLevelData(int levelIndex) const {
    GAME_ASSERT(levelIndex >= 0, "Level Number can't be negative.");
    auto level = m_levels.find(levelIndex);
    GAME_ASSERT(level != m_levels.end(), "Level data for levelIndex doesn't exist in m_levels container");
    return level->second;
}

bool LevelManager::isLevelDataLoaded(int levelIndex) const { return m_levels.count(levelIndex) != 0; }

// Removing an index that is not cached does nothing. References handed out by getLevelData for the
// removed level dangle afterwards; those of other levels stay valid, as map nodes do not move.
void LevelManager::removeLevelData(int levelIndex) { m_levels.erase(levelIndex); }

void LevelManager::clear() { m_levels.clear(); }
