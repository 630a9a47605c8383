/*
 * Checks a level before it is loaded, in two stages that each apply to a different cache state. A
 * level that is not cached must have its file on disk; a cached one is parsed again and compared
 * with the copy that LevelManager keeps. On a mismatch the evidence goes to the crash report
 * before the assertion stops the game. Only game mode names and the ids and names of tiles are
 * compared, so other edits to a file pass unnoticed.
 */
#include "level/parser/LevelDataValidator.h"

#include "engine/base/Assert.h"
#include "engine/services/FileUtils.h"
#include "level/data/LevelData.h"
#include "level/parser/LevelManager.h"
#include "lobby/LevelConfigHandler.h"
#include "services/analytics/AnalyticsHandler.h"

LevelDataValidator::LevelDataValidator(const LevelManager& levelManager) : m_levelManager(levelManager) {}

void LevelDataValidator::validate(const std::string& fileName, int levelIndex) const {
    validateLevelConfigurationFile(fileName, levelIndex);
    validateLoadedLevelData(fileName, levelIndex);
}

void LevelDataValidator::validateLevelConfigurationFile(const std::string& fileName, int levelIndex) const {
    // A cached level passes here even without its file. The second stage then reads the file
    // anyway, and parseLevelData stops on a missing one with its own rule.
    if (m_levelManager.isLevelDataLoaded(levelIndex) || engine::FileUtils::getInstance()->fileExists(fileName)) {
        return;
    }
    // Whether the downloaded bundle's folder is there tells an interrupted download from a
    // level that was never downloaded.
    const bool directoryExists =
        engine::FileUtils::getInstance()->directoryExists(LevelConfigHandler::getLevelPathByIndex(levelIndex));
    // Logged before the assertion, because nothing after a failed assertion can be relied on to
    // run.
    AnalyticsHandler::postCrashlyticsCustomLog("Level " + std::to_string(levelIndex) + " JSON Crash: level directory " +
                                               (directoryExists ? "exist" : "does not exist"));
    GAME_ASSERT(false, "Levels JSON file missing.");
}

void LevelDataValidator::validateLoadedLevelData(const std::string& fileName, int levelIndex) const {
    if (!m_levelManager.isLevelDataLoaded(levelIndex)) {
        return;
    }
    // The two references never alias: the first is the parser's own result, overwritten by its
    // next parse, the second is the copy in the manager's cache. No other parse may happen while
    // the first is in use.
    const LevelData& parsed = m_levelManager.parseLevelData(fileName);
    const LevelData& current = m_levelManager.getLevelData(levelIndex);

    // The names are compared as an ordered list, so the same modes in another order count as a
    // difference.
    if (parsed.gameModeNames != current.gameModeNames) {
        postCrashlyticsLog("Parsed level data: ", parsed);
        postCrashlyticsLog("Current level data: ", current);
        GAME_ASSERT(false, "Level data considered loaded but data in current level data and parsed level data are different");
    }

    for (const auto& [gameModeName, parsedTiles] : parsed.tiles) {
        auto currentTiles = current.tiles.find(gameModeName);
        // The lookup is checked before currentTiles is dereferenced. The parser gives every game
        // mode a tiles entry, even an empty one, so with equal name lists the entry is expected to
        // exist.
        GAME_ASSERT(currentTiles != current.tiles.end(), "Tiles data for doesn't exist in current tiles container");
        if (!isTileNamesAndIdsSame(parsedTiles, currentTiles->second)) {
            postTileIdentificatorsCrashlyticsLog("Parsed level data tiles per game mode: ", gameModeName, parsedTiles);
            postTileIdentificatorsCrashlyticsLog("Current level data tiles per game mode: ", gameModeName,
                                                 currentTiles->second);
            GAME_ASSERT(false,
                        "Level data considered loaded but tiles for game mode in curent level data and parsed level "
                        "data are different");
        }
    }
}

// Compares position by position, so order matters: ids 1, 2 against 2, 1 differ. The size check
// comes first because the loop indexes both lists with the length of the left one. Two empty lists
// are the same.
bool LevelDataValidator::isTileNamesAndIdsSame(const std::vector<SlotTile>& lhs, const std::vector<SlotTile>& rhs) {
    if (lhs.size() != rhs.size()) {
        return false;
    }
    for (size_t i = 0; i < lhs.size(); ++i) {
        if (lhs[i].id != rhs[i].id || lhs[i].name != rhs[i].name) {
            return false;
        }
    }
    return true;
}

std::string LevelDataValidator::getTileIdentificatorsString(const std::vector<SlotTile>& tiles) {
    std::string text;
    for (const SlotTile& tile : tiles) {
        if (!text.empty()) {
            text += ", ";
        }
        text += tile.name + " ItemKey: " + std::to_string(tile.id);
    }
    return text;
}

std::string LevelDataValidator::getGameModeNamesString(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) {
            text += ", ";
        }
        text += name;
    }
    return text;
}

std::string LevelDataValidator::getTileIdentificatorsStringPerGameMode(
    const std::map<std::string, std::vector<SlotTile>>& tilesPerGameMode) {
    std::string text;
    for (const auto& [gameModeName, tiles] : tilesPerGameMode) {
        text += " Game mode name = " + gameModeName + ": " + getTileIdentificatorsString(tiles) + ";";
    }
    return text;
}

// Tiles are the richer text, since their listing already carries the mode names as map keys. The
// plain name list is used only when the tiles map has no entry at all.
void LevelDataValidator::postCrashlyticsLog(const std::string& prefix, const LevelData& levelData) const {
    AnalyticsHandler::postCrashlyticsCustomLog(prefix + (levelData.tiles.empty()
                                                             ? getGameModeNamesString(levelData.gameModeNames)
                                                             : getTileIdentificatorsStringPerGameMode(levelData.tiles)));
}

void LevelDataValidator::postTileIdentificatorsCrashlyticsLog(const std::string& prefix,
                                                              const std::string& gameModeName,
                                                              const std::vector<SlotTile>& tiles) const {
    AnalyticsHandler::postCrashlyticsCustomLog(prefix + "Game mode name = " + gameModeName + ": " +
                                               getTileIdentificatorsString(tiles));
}
