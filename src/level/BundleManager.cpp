/*
 * Opens a level in two stages: the config file under the level's folder is loaded into
 * LevelManager, then the loaded record is read back for its minimum engine version. Only a
 * compatible level is written to PlayerProgressManager's currentLevelIndex, so a refusal leaves
 * that shared index alone. Paths come from a fixed pattern for local levels and from
 * LevelConfigHandler otherwise.
 */
#include "level/BundleManager.h"

#include <utility>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "level/LevelManager.h"
#include "level/PlayerProgressManager.h"
#include "lobby/LevelConfigHandler.h"
#include "services/analytics/AnalyticsHandler.h"

BundleManager::BundleManager(std::string resolutionName, LevelManager& levelManager,
                             LevelAssetsManager& levelAssetsManager, PlayerProgressManager& playerProgressManager,
                             BonusGamesManager& bonusGamesManager)
    : m_resolutionName(std::move(resolutionName)),
      m_levelManager(levelManager),
      m_levelAssetsManager(levelAssetsManager),
      m_playerProgressManager(playerProgressManager),
      m_bonusGamesManager(bonusGamesManager) {}

std::string BundleManager::getLevelPathByIndex(int levelIndex) const {
    if (LevelConfigHandler::isLevelLocal(levelIndex)) {
        return CommonModuleUtils::getStdStringWithFormat("levels/level%d/", levelIndex);
    }
    return LevelConfigHandler::getLevelPathByIndex(levelIndex);
}

std::string BundleManager::getLevelButtonImagePath(int levelIndex) const {
    return LevelConfigHandler::getLevelButtonImagePath(levelIndex);
}

bool BundleManager::selectLevel(int levelIndex) {
    // The file name is appended without a separator, so the folder path must end in a slash: local
    // level 7 gives "levels/level7/LevelConfig.json".
    m_levelManager.load(getLevelPathByIndex(levelIndex) + "LevelConfig.json", levelIndex);
    const std::string& minEngineVersion = m_levelManager.getLevelData(levelIndex).minEngineVersion;
    if (!CommonModule::isVersionCompatible(minEngineVersion)) {
        AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
            "LevelConfig version is not compatible, minEngineVersion:%s", minEngineVersion.c_str()));
        return false;
    }
    // Must run before the assignment below, while the index still names the level being left:
    // going from 3 to 7 records "3".
    AnalyticsHandler::setCrashlyticsCustomKey("Previous_Level_Index",
                                              std::to_string(m_playerProgressManager.currentLevelIndex));
    m_playerProgressManager.currentLevelIndex = levelIndex;
    return true;
}
