#include "shell/GameSceneFactory.h"

#include <cstdio>
#include <utility>

#include "engine/base/Log.h"
#include "lobby/LevelConfigHandler.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr const char* kTag = "GameSceneFactory";

}  // namespace

GameSceneFactory::GameSceneFactory(BundleManager& bundleManager, LevelParser& levelParser,
                                   PlayerProgressManager& playerProgressManager,
                                   LevelAssetsManager& levelAssetsManager, SoundEngine& soundEngine,
                                   GameSettingsManager& gameSettingsManager,
                                   std::shared_ptr<AbstractExperienceManager> experienceManager,
                                   LevelManager& levelManager, LeaderboardManager& leaderboardManager,
                                   PlayerActionsManager& playerActionsManager, PlayerTypeManager& playerTypeManager,
                                   const RTPManager& rtpManager, BonusGamesManager& bonusGamesManager,
                                   PopUpQue& popUpQue, MeterStateSerialiser& meterStateSerialiser)
    : m_bundleManager(bundleManager),
      m_playerProgressManager(playerProgressManager),
      m_levelAssetsManager(levelAssetsManager),
      m_soundEngine(soundEngine),
      m_gameSettingsManager(gameSettingsManager),
      m_experienceManager(std::move(experienceManager)),
      m_levelManager(levelManager),
      m_leaderboardManager(leaderboardManager),
      m_playerActionsManager(playerActionsManager),
      m_playerTypeManager(playerTypeManager),
      m_rtpManager(rtpManager),
      m_bonusGamesManager(bonusGamesManager),
      m_meterStateSerialiser(meterStateSerialiser),
      m_popUpQue(popUpQue),
      m_externalTriggerManager(levelParser) {}

GameSceneFactory::~GameSceneFactory() = default;

void GameSceneFactory::createIngameScene(int levelIndex, bool isForcedFreeSpin) {
    char line[96];
    std::snprintf(line, sizeof line, "createIngameScene::Level:%d,isForcedFreeSpin:%d", levelIndex,
                  isForcedFreeSpin ? 1 : 0);
    AnalyticsHandler::postCrashlyticsCustomLog(line);
    m_isForcedFreeSpin = isForcedFreeSpin;
    engine::log(engine::LogLevel::Warn, kTag, "level %d cannot be opened: the game scene is not built yet",
                levelIndex);
}

void GameSceneFactory::applyExternalTrigger(const std::string& /*triggerJson*/) {
    engine::log(engine::LogLevel::Warn, kTag, "external trigger dropped: the game scene is not built yet");
}

bool GameSceneFactory::validateTriggerJSON(const std::string& triggerJson) {
    return LevelConfigHandler::throwAssertForInvalidValue(m_externalTriggerManager.getTriggerLevel(triggerJson));
}

void GameSceneFactory::updateProgress(float /*percentage*/) {}

void GameSceneFactory::allTaskComplete() {}
