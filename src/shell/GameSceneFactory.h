#pragma once

#include <functional>
#include <memory>
#include <string>

#include "commands/CommandFactory.h"
#include "core/EventNames.h"
#include "gamescene/GameSceneCollaborators.h"
#include "engine/base/RefPtr.h"
#include "hud/meters/MeterSoundManager.h"
#include "hud/meters/MeterUIManager.h"
#include "hud/taptile/TapTileManager.h"
#include "level/modes/ExternalTriggerManager.h"
#include "level/modes/GameModeManager.h"
#include "level/modes/RespinManager.h"
#include "level/spinsettings/SpinSettingsManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelCommonAnimationManager.h"
#include "levelassets/LevelRandomAnimationManager.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "levelassets/winanimations/WinAnimationsManager.h"
#include "rewards/IFreeSpinDelegate.h"
#include "services/analytics/AnalyticsCollector.h"
#include "shell/ILoadProgressDelegate.h"
#include "shell/LoadingChain.h"
#include "shell/LoadingScene.h"
#include "spin/Spinner.h"
#include "spin/detectors/WonJackpotAmountProvider.h"
#include "spin/meters/MeterDetector.h"
#include "spin/meters/MeterStateSerialiser.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/rigging/RiggingManager.h"

class AbstractExperienceManager;
class BonusGamesManager;
class BundleManager;
class Command;
class GameScene;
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
struct LevelAssetsData;
struct LevelData;

namespace engine {
class Node;
}  // namespace engine

// Opens a slot machine: shows the level's loading scene, runs one chain that fetches, selects and
// checks the level's bundle and then preloads it and builds its game scene, and shows the scene.
// A level that cannot open falls back to the previous one (from a game scene) or to the lobby,
// leaving the bundle manager a deferred action that tells the player why.
//
// The game factory keeps one for the app's life; the in-game managers it owns (spinner, outcome
// storage, game modes, commands, animations, meters, rigging, tap-a-tile) are shared by every game
// scene and keep their state from one to the next. One opening runs at a time. Main thread only.
class GameSceneFactory : public ILoadProgressDelegate, public IFreeSpinDelegate {
public:
    static constexpr int kDownloadWeight = 100;
    static constexpr int kSelectWeight = 10;
    static constexpr int kIntegrityWeight = 5;
    static constexpr int kSearchPathsWeight = 10;
    static constexpr int kGameAssetsWeight = 20;
    static constexpr int kLevelAssetsWeight = 10;
    static constexpr int kBonusGameAssetsWeight = 10;
    static constexpr int kSceneWeight = 10;
    static constexpr const char* kDownloadFailureEvent = EventNames::OPEN_DOWNLOAD_FAILURE_POPUP;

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
    // Shows the level's loading scene and starts its chain; ignored (one log line) while another
    // opening runs.
    void createIngameScene(int levelIndex, bool isForcedFreeSpin);
    // Offers the free-spins trigger to the player, who is in the lobby; taking it opens its level.
    void applyExternalTrigger(const std::string& triggerJson);
    // Gives up on the level being opened: from a game scene the chain loads `levelIndex` instead,
    // from the lobby it stops and the lobby returns.
    void gotoPreviousScene(int levelIndex, bool isInMainMenu);
    // True (a downloaded level is marked dirty, so its bundle is fetched again) when a spine file
    // the level preloads is missing, has a broken image or a name that leaves its folders.
    bool checkAndMarkLevelDirty(int levelIndex);

    // --- Free-spins module ------------------------------------------------------------------
    // True when the trigger's "LevelIndex" is a configured game of the catalogue.
    bool validateTriggerJSON(const std::string& triggerJson) override;

    // --- Level loading chain --------------------------------------------------------------------
    void updateProgress(float percentage) override;
    // Shows the prepared game scene.
    void allTaskComplete() override;

    // --- Level configuration ---------------------------------------------------------------------
    const LevelAssetsData& getCurrentLevelAssetsData() const;
    // Rules a level must keep before its scene is built: outside a validation scope a breach is a
    // contract violation, inside one it throws to the validating caller.
    void validateGridLayerCsbConfig(const LevelData& levelData, const LevelAssetsData& assets) const;
    void validateSpinSettings(const LevelData& levelData, const LevelAssetsData& assets) const;
    void validatePopAndDropAnimationData(const LevelData& levelData, const LevelAssetsData& assets) const;
    // Nothing when the current level has the game mode; otherwise the crash-report lines naming the
    // level's modes, then the configuration error.
    void addExternalTriggerGameModesCrashlyticsLogs(const std::string& gameModeName) const;

    // --- Read access (tests, host) ----------------------------------------------------------------
    BundleManager& getBundleManager() const { return m_bundleManager; }
    PlayerProgressManager& getPlayerProgressManager() const { return m_playerProgressManager; }
    const std::shared_ptr<AbstractExperienceManager>& getExperienceManager() const { return m_experienceManager; }
    LeaderboardManager& getLeaderboardManager() const { return m_leaderboardManager; }
    PopUpQue& getPopUpQue() const { return m_popUpQue; }
    const ExternalTriggerManager& getExternalTriggerManager() const { return m_externalTriggerManager; }
    const MeterDetector& getMeterDetector() const { return m_meterDetector; }
    GameModeManager& getGameModeManager() { return m_gameModeManager; }
    Spinner& getSpinner() { return m_spinner; }
    const TapTileManager& getTapTileManager() const { return m_tapTileManager; }
    GameOutcomeStorage& getGameOutcomeStorage() { return m_gameOutcomeStorage; }
    // The last spin's bet and whether it was free, as the game scene told it at the spin's start.
    const AnalyticsCollector& getAnalyticsCollector() const { return m_analyticsCollector; }
    const RiggingManager& getRiggingManager() const { return m_riggingManager; }
    const SpinSettingsManager& getSpinSettingsManager() const { return m_spinSettingsManager; }
    const LevelRandomAnimationManager& getLevelRandomAnimationManager() const { return m_levelRandomAnimationManager; }
    const CommandFactory& getCommandFactory() const { return m_commandFactory; }
    const std::shared_ptr<Command>& getExternalTriggerCommand() const { return m_externalTriggerCommand; }
    LoadingChain& getLoadingChain() const { return *m_loadingChain; }
    LoadingScene* getLoadingScene() const { return m_loadingScene.get(); }
    GameScene* getGameScene() const { return m_gameScene.get(); }
    bool isForcedFreeSpin() const { return m_isForcedFreeSpin; }
    int getLevelToSelect() const { return m_levelToSelect; }

private:
    void addDownloadProcessesInChain(int levelIndex, bool isInMainMenu);
    void addLoadingProcessesInChain(int levelIndex);
    void switchToIngameScene();
    // Back to the lobby from a level whose grid scene cannot be built: a downloaded level is
    // marked for a new fetch and the lobby shows the download-failed popup, a shipped one the
    // unsupported-level popup.
    void leaveUnopenableLevel(int level, const std::string& scene);
    // From the loading scene to the lobby, which runs the action as it enters; the level's
    // preloaded sounds go.
    void leaveForLobby(std::function<void()> lobbyAction);
    void postInvalidExternalTriggerCrashlyticsError() const;

    // The chain's steps of the download part.
    void selectStep(int previousLevel, bool isInMainMenu);
    void integrityStep(int previousLevel, bool isInMainMenu);
    // Stores the action the next scene to enter runs, then falls back.
    void giveUp(std::function<void()> lobbyAction, int previousLevel, bool isInMainMenu);
    // A downloaded level's configuration rules, checked without stopping: "" or the broken rule.
    std::string brokenLevelRule(int levelIndex) const;
    void validateLevel(const LevelData& levelData, const LevelAssetsData& assets) const;
    // The loading scene's close button.
    void cancelLoading(bool isInMainMenu);
    void releaseGameScene();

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
    MeterDetector m_meterDetector;
    PopUpQue& m_popUpQue;
    ExternalTriggerManager m_externalTriggerManager;
    GameModeManager m_gameModeManager;
    WonJackpotAmountProvider m_wonJackpotAmountProvider;
    // Built over the outcome storage below before it exists; the spinner only keeps the reference.
    Spinner m_spinner;
    GameOutcomeStorage m_gameOutcomeStorage;
    AnalyticsCollector m_analyticsCollector;
    LevelReelAnimationManager m_levelReelAnimationManager;
    LevelCommonAnimationManager m_levelCommonAnimationManager;
    RespinManager m_respinManager;
    GridAnimationManager m_gridAnimationManager;
    WinAnimationsManager m_winAnimationsManager;
    RiggingManager m_riggingManager;
    LevelRandomAnimationManager m_levelRandomAnimationManager;
    MeterSoundManager m_meterSoundManager;
    MeterUIManager m_meterUIManager;
    TapTileManager m_tapTileManager;
    SpinSettingsManager m_spinSettingsManager;
    // Filled once over the managers above; it names the command factory below, which is built
    // from its command part.
    GameSceneCollaborators m_collaborators;
    CommandFactory m_commandFactory;
    std::shared_ptr<Command> m_externalTriggerCommand;
    engine::RefPtr<LoadingChain> m_loadingChain;
    // Held while its chain runs: another scene may replace it on screen before the chain ends.
    engine::RefPtr<LoadingScene> m_loadingScene;
    engine::RefPtr<GameScene> m_gameScene;
    bool m_isForcedFreeSpin = false;
    int m_levelToSelect = -1;
};
