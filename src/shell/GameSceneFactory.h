#pragma once

#include <memory>
#include <string>

#include "level/ExternalTriggerManager.h"
#include "rewards/IFreeSpinDelegate.h"
#include "shell/ILoadProgressDelegate.h"

class AbstractExperienceManager;
class BonusGamesManager;
class BundleManager;
class GameSettingsManager;
class LeaderboardManager;
class LevelAssetsManager;
class LevelManager;
class LevelParser;
class MeterStateSerialiser;
class PlayerActionsManager;
class PlayerProgressManager;
class PlayerTypeManager;
class PopUpQue;
class RTPManager;
class SoundEngine;

// Opens a slot machine for the game factory, which keeps one for the app's life and hands it to
// the free-spins module as the judge of external triggers.
//
// This form holds the app-wide managers a game scene is built from and answers the free-spins
// module's trigger check; the in-game managers, the level's download and loading chain and the
// scene itself come with the game scene, so opening a level is refused with a log line and the
// player stays where he is.
class GameSceneFactory : public ILoadProgressDelegate, public IFreeSpinDelegate {
public:
    // Every reference must outlive the factory; the level parser is only used to build the
    // external trigger manager.
    GameSceneFactory(BundleManager& bundleManager, LevelParser& levelParser,
                     PlayerProgressManager& playerProgressManager, LevelAssetsManager& levelAssetsManager,
                     SoundEngine& soundEngine, GameSettingsManager& gameSettingsManager,
                     std::shared_ptr<AbstractExperienceManager> experienceManager, LevelManager& levelManager,
                     LeaderboardManager& leaderboardManager, PlayerActionsManager& playerActionsManager,
                     PlayerTypeManager& playerTypeManager, const RTPManager& rtpManager,
                     BonusGamesManager& bonusGamesManager, PopUpQue& popUpQue,
                     MeterStateSerialiser& meterStateSerialiser);
    ~GameSceneFactory() override;
    GameSceneFactory(const GameSceneFactory&) = delete;
    GameSceneFactory& operator=(const GameSceneFactory&) = delete;

    // --- Opening a level ------------------------------------------------------------------
    // Writes the opening's crash-report line and keeps the forced-free-spin flag; the game scene
    // cannot be built yet, so nothing else happens (one log line).
    void createIngameScene(int levelIndex, bool isForcedFreeSpin);
    // Opening the level a free-spins offer names needs the game scene's command machinery: the
    // trigger is dropped with one log line, so it never waits for a later level.
    void applyExternalTrigger(const std::string& triggerJson);

    // --- Free-spins module ------------------------------------------------------------------
    // True when the trigger's "LevelIndex" is a configured game of the catalogue.
    bool validateTriggerJSON(const std::string& triggerJson) override;

    // --- Level loading chain --------------------------------------------------------------------
    void updateProgress(float percentage) override;
    void allTaskComplete() override;

    // --- Read access (tests, host) ----------------------------------------------------------------
    BundleManager& getBundleManager() const { return m_bundleManager; }
    PlayerProgressManager& getPlayerProgressManager() const { return m_playerProgressManager; }
    const std::shared_ptr<AbstractExperienceManager>& getExperienceManager() const { return m_experienceManager; }
    LeaderboardManager& getLeaderboardManager() const { return m_leaderboardManager; }
    PopUpQue& getPopUpQue() const { return m_popUpQue; }
    const ExternalTriggerManager& getExternalTriggerManager() const { return m_externalTriggerManager; }
    bool isForcedFreeSpin() const { return m_isForcedFreeSpin; }
    int getLevelToSelect() const { return m_levelToSelect; }

private:
    BundleManager& m_bundleManager;
    PlayerProgressManager& m_playerProgressManager;
    LevelAssetsManager& m_levelAssetsManager;
    SoundEngine& m_soundEngine;
    GameSettingsManager& m_gameSettingsManager;
    std::shared_ptr<AbstractExperienceManager> m_experienceManager;
    LevelManager& m_levelManager;
    LeaderboardManager& m_leaderboardManager;
    PlayerActionsManager& m_playerActionsManager;
    PlayerTypeManager& m_playerTypeManager;
    const RTPManager& m_rtpManager;
    BonusGamesManager& m_bonusGamesManager;
    MeterStateSerialiser& m_meterStateSerialiser;
    PopUpQue& m_popUpQue;
    ExternalTriggerManager m_externalTriggerManager;
    bool m_isForcedFreeSpin = false;
    int m_levelToSelect = -1;
};
