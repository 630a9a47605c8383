/*
 * Reads a level's JSON file, parses it into a record and keeps that record in a map under the
 * level's index. Loading and checking share one private reader that goes from file text to JSON
 * document to record and leaves the map alone, so a check can never alter what is stored. A rule
 * broken in the reader is fatal during a load, but inside a validation scope it arrives as an
 * exception that becomes a false result with a message. A level has to be loaded before its record
 * is asked for.
 */
#include "levelassets/LevelAssetsManager.h"

#include <algorithm>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "level/parser/SettingsRule.h"

namespace {

constexpr const char* kLogTag = "LevelAssetsManager";

}  // namespace

LevelAssetsManager::LevelAssetsManager(const GameplaySettingsData& gameplaySettingsData)
    : m_levelAssetsParser(gameplaySettingsData) {}

void LevelAssetsManager::load(const std::string& fileName, int levelIndex) {
    if (isLevelAssetDataLoaded(levelIndex)) {
        return;
    }
    // The entry appears only once the whole file has parsed, so a failed load cannot leave a
    // default record behind that would block every later load of the level.
    LevelAssetsData data = readLevelAssetsData(fileName);
    m_levelAssetsDataList.emplace(levelIndex, std::move(data));
}

bool LevelAssetsManager::validate(const std::string& fileName, std::string& reason) const {
    std::vector<std::string> gridLayerScenes;
    return validate(fileName, reason, gridLayerScenes);
}

bool LevelAssetsManager::validate(const std::string& fileName, std::string& reason,
                                  std::vector<std::string>& gridLayerScenes) const {
    // Emptied before anything can fail, so a refused file leaves no scenes of an earlier check in
    // the caller's list.
    gridLayerScenes.clear();
    try {
        // Must be alive while the reader runs, as it makes a broken rule throw the
        // ContractViolation caught below. Being local to the try block, it has already ended when
        // the handler runs.
        const ScopedSettingsValidation validation;
        const LevelAssetsData data = readLevelAssetsData(fileName);
        for (const auto& [gameModeName, scene] : data.gridLayerCsbData.getGameModeNameToGridLayerCsb()) {
            // Game modes may share a scene, and each scene is listed once, in order of first
            // appearance: scenes a.csb, a.csb, b.csb give a.csb, b.csb.
            if (std::find(gridLayerScenes.begin(), gridLayerScenes.end(), scene) == gridLayerScenes.end()) {
                gridLayerScenes.push_back(scene);
            }
        }
    } catch (const engine::ContractViolation& violation) {
        reason = violation.what();
        engine::log(engine::LogLevel::Warn, kLogTag, "%s is refused: %s", fileName.c_str(), reason.c_str());
        return false;
    }
    reason.clear();
    return true;
}

LevelAssetsData LevelAssetsManager::readLevelAssetsData(const std::string& fileName) const {
    std::string text;
    const engine::FileStatus status = engine::FileUtils::getInstance()->readContents(fileName, text);
    if (status != engine::FileStatus::OK) {
        engine::log(engine::LogLevel::Error, kLogTag, "level assets file %s cannot be read (status %d)",
                    fileName.c_str(), static_cast<int>(status));
    }
    // A missing file would break the next rule too, so it is tested first to get its own message.
    SETTINGS_RULE(status != engine::FileStatus::NotExists, "Levels JSON file missing.");
    SETTINGS_RULE(status == engine::FileStatus::OK, "Levels JSON file cannot be read.");

    rapidjson::Document document;
    const std::string jsonError = engine::parseJson(document, text);
    if (!jsonError.empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "level assets file %s is not valid JSON: %s", fileName.c_str(),
                    jsonError.c_str());
    }
    SETTINGS_RULE(jsonError.empty(), "Levels JSON file contains error.");
    return m_levelAssetsParser.parseLevelAssetsData(document);
}

const LevelAssetsData& LevelAssetsManager::getLevelAssetsData(int levelIndex) const {
    GAME_ASSERT(levelIndex >= 0, "Level Number can't be negative.");
    auto it = m_levelAssetsDataList.find(levelIndex);
    GAME_ASSERT(it != m_levelAssetsDataList.end(),
                "Level data for levelIndex doesn't exist in m_levelAssetsDataList container");
    return it->second;
}

bool LevelAssetsManager::isLevelAssetDataLoaded(int levelIndex) const {
    return m_levelAssetsDataList.count(levelIndex) != 0;
}

// Removing an index that is not loaded does nothing. After a removal, the next load of that index
// reads the file again.
void LevelAssetsManager::removeLevelAssetData(int levelIndex) { m_levelAssetsDataList.erase(levelIndex); }

void LevelAssetsManager::clear() { m_levelAssetsDataList.clear(); }
