/*
 * Opens a level from the lobby or from another level: it puts up a loading scene, queues weighted
 * tasks in a loading chain and shows the finished game scene at the end. The first tasks fetch,
 * select and check the level; the later ones preload assets and build the scene, which waits in
 * m_gameScene until allTaskComplete shows it. A failure leaves an action for the lobby and goes
 * either to the main menu or back to the previous level by way of the same running chain.
 * m_levelToSelect and the current level index are the state that the steps share.
 */
#include "shell/GameSceneFactory.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "ads/AdsHandler.h"
#include "commands/gamemodes/ExternalTriggerCommand.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "commonui/ViewManager.h"
#include "core/CrashReportKeys.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/editor/SceneLoader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "gamescene/GameScene.h"
#include "gamescene/GridProvider.h"
#include "hud/HudLayer.h"
#include "level/bundles/BundleManager.h"
#include "level/data/ExternalTrigger.h"
#include "level/data/ExternalTriggerData.h"
#include "level/modes/GameMode.h"
#include "level/data/LevelData.h"
#include "level/parser/LevelManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/parser/SettingsRule.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/PopAndDropManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/tiles/LevelButton.h"
#include "rewards/FreeSpinsHandler.h"
#include "services/analytics/AnalyticsHandler.h"
#include "shell/GameLogoNode.h"
#include "shell/LoadingSceneWithEngineUI.h"
#include "shell/PopUpQue.h"
#include "shell/tasks/CallFuncLoadingTask.h"
#include "shell/tasks/DownloadLevelTask.h"
#include "shell/tasks/PreloadBonusGameAssets.h"
#include "shell/tasks/PreloadGameAssets.h"
#include "shell/tasks/PreloadLevelAssets.h"
#include "shell/tasks/SpineFileName.h"
#include "gamescene/GridLayer.h"
#include "spin/meters/MeterStateSerialiser.h"
#include "spin/rigging/PlayerTypeManager.h"

namespace {

constexpr const char* kTag = "GameSceneFactory";

// The format has to hold exactly one int conversion. Text beyond 159 characters is cut off by
// snprintf.
void postCrashLine(const char* format, int value) {
    char line[160];
    std::snprintf(line, sizeof line, format, value);
    AnalyticsHandler::postCrashlyticsCustomLog(line);
}

void dispatch(const char* eventName, void* userData = nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, userData);
}

// The deferred action that shows the download-failure popup for `levelIndex`.
std::function<void()> downloadFailureAction(int levelIndex) {
    // Captured by value because the action runs long after the caller has returned. The captured
    // copy is const inside the lambda, hence the local one whose address can travel as a void
    // pointer; it lives only until dispatch returns, so a listener has to copy the number.
    return [levelIndex] {
        int level = levelIndex;
        dispatch(GameSceneFactory::kDownloadFailureEvent, &level);
    };
}

std::function<void()> unsupportedLevelAction() {
    return [] { dispatch(EventNames::UNSUPPORTED_LEVEL_SELECTED); };
}

// The level's artwork for its loading scene: its lobby button standing on its body's foot, or the
// game logo when the button cannot be built.
engine::Node* loadingArtwork(int levelIndex) {
    if (LevelButton* button = LevelButton::create(levelIndex)) {
        // The anchor is the middle of the lower edge. Lowering the button by its body's height
        // offset puts the body's foot at the old position: at y 100 with a body offset of 30 the
        // button goes to 70.
        button->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        const engine::Vec2 position = button->getPosition();
        button->setPosition(engine::Vec2(position.x, position.y - button->getBodyPosition().y));
        return button;
    }
    engine::log(engine::LogLevel::Warn, kTag, "level %d has no button artwork: the loading scene shows the logo",
                levelIndex);
    return GameLogoNode::create();
}

}  // namespace

// Members are built in the order the header declares them, not in the order of this list.
// m_gameOutcomeStorage calls into m_spinner while it is built, and m_commandFactory takes
// m_collaborators.commands, so m_spinner and m_collaborators have to be declared ahead of them.
// The experienceManager parameter is empty once it has been moved from, which is why
// m_collaborators is given the member instead.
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
      m_meterDetector(meterStateSerialiser, playerProgressManager),
      m_popUpQue(popUpQue),
      m_externalTriggerManager(levelParser),
      m_gameModeManager(),
      m_wonJackpotAmountProvider(playerProgressManager),
      m_spinner(m_gameModeManager, m_gameOutcomeStorage, meterStateSerialiser, m_meterDetector,
                m_wonJackpotAmountProvider, true),
      m_gameOutcomeStorage(rtpManager, m_spinner.getSpinnerStateContainer()),
      m_analyticsCollector(),
      m_levelReelAnimationManager(soundEngine),
      m_levelCommonAnimationManager(soundEngine),
      m_respinManager(m_gameModeManager),
      m_gridAnimationManager(),
      m_winAnimationsManager(),
      m_riggingManager(playerProgressManager, playerTypeManager),
      m_levelRandomAnimationManager(m_levelCommonAnimationManager),
      m_meterSoundManager(),
      m_meterUIManager(m_meterSoundManager, m_gameModeManager),
      m_tapTileManager(m_spinner, m_gridAnimationManager, playerProgressManager, soundEngine,
                       GameScene::tapTileGridLookup()),
      m_spinSettingsManager(),
      m_collaborators{.commands = {.playerProgressManager = playerProgressManager,
                                   .gameOutcomeStorage = m_gameOutcomeStorage,
                                   .gameModeManager = m_gameModeManager,
                                   .levelAssetsManager = levelAssetsManager,
                                   .bonusGamesManager = bonusGamesManager,
                                   .externalTriggerManager = m_externalTriggerManager,
                                   .soundEngine = soundEngine,
                                   .tapTileManager = m_tapTileManager,
                                   .respinManager = m_respinManager,
                                   .playerTypeManager = playerTypeManager,
                                   .rtpManager = rtpManager,
                                   .meterUIManager = m_meterUIManager,
                                   .meterDetector = m_meterDetector,
                                   .spinner = m_spinner,
                                   .gameSettingsManager = gameSettingsManager,
                                   .gridAnimationManager = m_gridAnimationManager,
                                   .levelCommonAnimationManager = m_levelCommonAnimationManager},
                      .commandFactory = m_commandFactory,
                      .experienceManager = m_experienceManager,
                      .bundleManager = bundleManager,
                      .analyticsCollector = m_analyticsCollector,
                      .riggingManager = m_riggingManager,
                      .levelRandomAnimationManager = m_levelRandomAnimationManager,
                      .leaderboardManager = leaderboardManager,
                      .playerActionsManager = playerActionsManager,
                      .wonJackpotAmountProvider = m_wonJackpotAmountProvider},
      m_commandFactory(m_collaborators.commands),
      m_loadingChain(LoadingChain::create(this)) {
    // m_riggingManager was itself built with the player type manager, so its configuration can be
    // handed back only now that both exist.
    m_playerTypeManager.init(m_riggingManager.getRiggingConfiguration());
    // The grid providers of the game scenes build their grid layers from editor scenes.
    m_bundleManager.setSceneNodeCreator([](const std::string& path) { return engine::SceneLoader::createNode(path); });
}

// The chain goes first because its tasks and callbacks hold this object's address. The scene was
// given references to members of this object, so it is let go while they still exist.
GameSceneFactory::~GameSceneFactory() {
    m_loadingChain->abort();
    releaseGameScene();
}

// --- Opening a level ------------------------------------------------------------------------

void GameSceneFactory::createIngameScene(int levelIndex, bool isForcedFreeSpin) {
    char line[96];
    std::snprintf(line, sizeof line, "createIngameScene::Level:%d,isForcedFreeSpin:%d", levelIndex,
                  isForcedFreeSpin ? 1 : 0);
    AnalyticsHandler::postCrashlyticsCustomLog(line);
    // Checked before any state is touched, so a second request leaves the running one as it was. A
    // caller that wants to replace a running load has to abort the chain first, as cancelLoading
    // does.
    if (m_loadingChain->isRunning()) {
        engine::log(engine::LogLevel::Warn, kTag, "level %d not opened: another level is being opened", levelIndex);
        return;
    }
    // Kept in a member because the scene that needs it is built only by the chain's last task.
    m_isForcedFreeSpin = isForcedFreeSpin;
    m_popUpQue.clearAllTasks();
    AdsHandler::getInstance()->hideBannerAd();

    engine::Node* artwork = loadingArtwork(levelIndex);
    // Read before the loading scene replaces the current one. Captured by value, it tells later
    // steps where the player came from and so where a failure or a cancel leads.
    const bool isInMainMenu = ViewManager::isMainMenuSceneLoaded();
    LoadingSceneWithEngineUI* loadingScene =
        LoadingSceneWithEngineUI::create(artwork, [this, isInMainMenu] { cancelLoading(isInMainMenu); });
    m_loadingScene = loadingScene;
    ViewManager::showScene(loadingScene);

    // The whole queue is filled before execute: getting hold of the level comes first, loading it
    // second.
    addDownloadProcessesInChain(levelIndex, isInMainMenu);
    addLoadingProcessesInChain(levelIndex);
    m_loadingChain->execute();
}

// Going from level 3 to level 7 queues a download if the bundle is missing or outdated, then the
// select step, then the integrity step. Opening level 3 while it is still the current level queues
// the integrity step alone.
void GameSceneFactory::addDownloadProcessesInChain(int levelIndex, bool isInMainMenu) {
    // Taken now and captured, because the current index can be different by the time the tasks
    // run.
    const int previousLevel = m_playerProgressManager.currentLevelIndex;
    // A member rather than a captured number: gotoPreviousScene changes it, and the steps that
    // have not run yet then work on the previous level.
    m_levelToSelect = levelIndex;
    if (levelIndex != previousLevel) {
        if (LevelConfigHandler::isLevelBundleDownloadNeeded(levelIndex) ||
            LevelConfigHandler::isLevelBundleUpdateNeeded(levelIndex)) {
            m_loadingChain->addTask(std::make_shared<DownloadLevelTask>(
                levelIndex,
                [this, levelIndex, previousLevel, isInMainMenu] {
                    giveUp(downloadFailureAction(levelIndex), previousLevel, isInMainMenu);
                },
                kDownloadWeight));
        }
        m_loadingChain->addTask(std::make_shared<CallFuncLoadingTask>(
            [this, previousLevel, isInMainMenu] { selectStep(previousLevel, isInMainMenu); }, kSelectWeight));
    }
    m_loadingChain->addTask(std::make_shared<CallFuncLoadingTask>(
        [this, previousLevel, isInMainMenu] { integrityStep(previousLevel, isInMainMenu); }, kIntegrityWeight));
}

// Ends in one of three ways: the level is selected and the chain goes on, its bundle needs
// fetching again, or it is refused as unsupported. Both failures go through giveUp.
void GameSceneFactory::selectStep(int previousLevel, bool isInMainMenu) {
    const int level = m_levelToSelect;
    if (m_bundleManager.selectLevel(level)) {
        // An empty rule means that nothing is broken. Shipped levels skip the check here and meet
        // validateLevel in switchToIngameScene.
        const std::string rule = LevelConfigHandler::isLevelLocal(level) ? std::string() : brokenLevelRule(level);
        if (rule.empty()) {
            return;
        }
        // A downloaded level breaking a rule is refused like one the app cannot play.
        AnalyticsHandler::postCrashlyticsCustomLog("Level " + std::to_string(level) + " refused: " + rule);
    } else if (!LevelConfigHandler::isLevelLocal(level) && LevelConfigHandler::isLevelBundleUpdateNeeded(level)) {
        // Its bundle did not read whole and is marked for a new fetch.
        giveUp(downloadFailureAction(level), previousLevel, isInMainMenu);
        return;
    }
    // After a failed download m_levelToSelect can already be the previous level. That one has been
    // open before, so refusing it here counts as a programming error, not as a level to report.
    GAME_ASSERT(level != previousLevel, "Previous level should be playable");
    giveUp(unsupportedLevelAction(), previousLevel, isInMainMenu);
}

// Looks at the spine files of whichever level is now to be opened, before the preload tasks run.
// It is queued for a reopened level too, since files can be damaged between two visits.
void GameSceneFactory::integrityStep(int previousLevel, bool isInMainMenu) {
    const int level = m_levelToSelect;
    // A game scene clears the current level as it leaves; the level opened again without a
    // select step is still the one loaded.
    if (m_playerProgressManager.currentLevelIndex == -1 && level == previousLevel) {
        m_playerProgressManager.currentLevelIndex = level;
    }
    if (!checkAndMarkLevelDirty(level)) {
        return;
    }
    if (LevelConfigHandler::isLevelLocal(level)) {
        // No download repairs a shipped level: telling the player to fetch it again would loop.
        postCrashLine("Shipped level %d has a broken spine file", level);
        giveUp(unsupportedLevelAction(), previousLevel, isInMainMenu);
        return;
    }
    // checkAndMarkLevelDirty has already marked the downloaded level, so only the message and the
    // way back are left to do.
    giveUp(downloadFailureAction(level), previousLevel, isInMainMenu);
}

void GameSceneFactory::giveUp(std::function<void()> lobbyAction, int previousLevel, bool isInMainMenu) {
    // Stored before leaving, because gotoPreviousScene may open the main menu at once and the
    // lobby's action has to be in place by then.
    m_bundleManager.setPendingLobbyAction(std::move(lobbyAction));
    gotoPreviousScene(previousLevel, isInMainMenu);
}

// From the lobby this aborts the chain and opens the main menu, and levelIndex plays no part. From
// a game it points the running chain at the previous level, and the main menu is only the fallback
// when that level cannot be selected.
void GameSceneFactory::gotoPreviousScene(int levelIndex, bool isInMainMenu) {
    // A trigger waiting for the level that failed must not be applied to the one opened in its
    // place.
    m_externalTriggerManager.clear();
    if (!isInMainMenu) {
        m_levelToSelect = levelIndex;
        // Returning without an abort is deliberate: the tasks still queued go on and load the
        // previous level behind the same loading scene.
        if (m_bundleManager.selectLevel(levelIndex)) {
            return;
        }
        // The level played before no longer opens either: its download was damaged after it
        // opened (selecting it marked it for a new fetch). The lobby is always there to go back
        // to, and shows what was left for it.
        postCrashLine("Previous level %d cannot be opened again; back to the lobby", levelIndex);
        // -1 stands for no current level, so the next request does not take this one for already
        // loaded and skips neither its download check nor its select step.
        m_playerProgressManager.currentLevelIndex = -1;
    }
    m_loadingChain->abort();
    // Cleared before the main menu takes over, so that updateProgress no longer reaches for the
    // loading scene.
    m_loadingScene = nullptr;
    dispatch(EventNames::OPEN_MAIN_MENU_SCENE);
}

// True as soon as one spine animation is broken; the names after it are not looked at. A level
// that lists no names counts as whole. Only a downloaded level is marked, so the caller has to
// handle a shipped one itself.
bool GameSceneFactory::checkAndMarkLevelDirty(int levelIndex) {
    const std::string gfxPath = m_bundleManager.getLevelGfxPathByIndex(levelIndex);
    const std::vector<std::string>& names =
        m_levelAssetsManager.getLevelAssetsData(levelIndex).preloadingSpineAnimationFileNames;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& name : names) {
        // A refused name counts as broken without a path ever being made from it.
        bool broken = !isSafeSpineFileName(name);
        if (!broken) {
            const std::string base = gfxPath + name;
            // For a name "hero" this wants hero.json, hero.atlas and hero.png in the level's
            // graphics folder. The picture is examined last, once all three files are known to
            // exist.
            broken = !files->fileExists(base + ".json") || !files->fileExists(base + ".atlas") ||
                     !files->fileExists(base + ".png") || !CommonModuleUtils::isImageValid(base + ".png");
        }
        if (broken) {
            if (!LevelConfigHandler::isLevelLocal(levelIndex)) {
                LevelConfigHandler::markLevelDirty(levelIndex);
            }
            return true;
        }
    }
    return false;
}

// Runs when the player leaves the loading scene. It undoes what the chain may have done so far,
// then returns to the lobby or loads the last finished level again from the start.
void GameSceneFactory::cancelLoading(bool isInMainMenu) {
    // The level may have no reel music. What is playing is stopped before uncacheLevelSounds drops
    // the sounds.
    if (ReelSpinMusic* music = m_soundEngine.getReelSpinMusic()) {
        SoundsHandler::stopMusic(music, false);
    }
    SoundsHandler::stopAllSfxs(false);
    m_soundEngine.uncacheLevelSounds();
    // The last task may already have built the scene, which is then never shown.
    releaseGameScene();
    // Written only in allTaskComplete, so it still names the level loaded before the one being
    // cancelled.
    const int lastLevel = m_playerProgressManager.m_lastLoadedLevelId;
    if (isInMainMenu) {
        // The select step may already have made the cancelled level current. Left that way,
        // choosing it again would look like reopening a loaded level.
        m_playerProgressManager.currentLevelIndex = -1;
        gotoPreviousScene(lastLevel, true);
        return;
    }
    // Without the abort createIngameScene would find the chain running and return without doing
    // anything.
    m_loadingChain->abort();
    createIngameScene(lastLevel, false);
}

void GameSceneFactory::releaseGameScene() {
    // Gives up this object's hold only. A scene already handed to ViewManager is not taken off the
    // screen by it.
    m_gameScene = nullptr;
}

// --- Loading part ---------------------------------------------------------------------------

void GameSceneFactory::addLoadingProcessesInChain(int levelIndex) {
    // The tasks after this one are given the progress manager instead of a number, and
    // switchToIngameScene reads the current index when it runs. A fallback to the previous level
    // therefore needs no new queue. The captured levelIndex serves the crash log alone and names
    // the level first asked for.
    m_loadingChain->addTask(std::make_shared<CallFuncLoadingTask>(
        [this, levelIndex] {
            m_bundleManager.resetSearchingPaths();
            postCrashLine("Preloading of the game Scene started with level ID %i", levelIndex);
        },
        kSearchPathsWeight));
    m_loadingChain->addTask(std::make_shared<PreloadGameAssets>(kGameAssetsWeight));
    m_loadingChain->addTask(std::make_shared<PreloadLevelAssets>(m_playerProgressManager, m_levelAssetsManager,
                                                                 m_soundEngine, kLevelAssetsWeight));
    m_loadingChain->addTask(
        std::make_shared<PreloadBonusGameAssets>(m_bonusGamesManager, m_playerProgressManager, kBonusGameAssetsWeight));
    // Comes last because it builds the scene from what the tasks before it loaded. Showing the
    // scene is left to allTaskComplete.
    m_loadingChain->addTask(std::make_shared<CallFuncLoadingTask>([this] { switchToIngameScene(); }, kSceneWeight));
}

// Sets the shared managers up for the current level, checks the level's settings and builds HUD,
// grids and scene. On success the scene is left in m_gameScene; on failure that stays null and the
// player is sent to the lobby.
void GameSceneFactory::switchToIngameScene() {
    engine::SceneLoader::getInstance()->purgeCache();
    // After a fallback this is the previous level, not the one first asked for.
    const int level = m_playerProgressManager.currentLevelIndex;
    char line[256];
    std::snprintf(line, sizeof line, "Creating game scene for LevelIndex: %d, LevelName: %s", level,
                  LevelConfigHandler::getLevelName(level).c_str());
    AnalyticsHandler::postCrashlyticsCustomLog(line);
    AnalyticsHandler::setCrashlyticsCustomKey(CrashReportKeys::CURRENT_LEVEL_INDEX, std::to_string(level));

    const LevelAssetsData& assets = m_levelAssetsManager.getLevelAssetsData(level);
    m_spinSettingsManager.setSpinSettingsPerType(assets.spinSettingsPerType);
    m_levelRandomAnimationManager.setSpinCountToShowLevelRandomAnimation(assets.spinCountToShowLevelRandomAnimation);
    m_meterStateSerialiser.initialize(level);
    const LevelData& levelData = m_levelManager.getLevelData(level);

    // Stays null when nothing is waiting or the waiting trigger does not fit this level;
    // setLevelData then gets no trigger.
    std::shared_ptr<ExternalTrigger> trigger;
    if (m_externalTriggerManager.hasUnhandledTriggerData()) {
        if (m_externalTriggerManager.isValidExternalTrigger(levelData.gameModeNameToGameModeProperties)) {
            trigger = m_externalTriggerManager.getPendingTriggerWithDefaultGameModeProperties(levelData);
            addExternalTriggerGameModesCrashlyticsLogs(trigger->changeGameModeTo);
        } else {
            // Has to run before the clear below, as it reads the trigger that is still waiting.
            postInvalidExternalTriggerCrashlyticsError();
        }
        // An invalid trigger left waiting would fire on a later level that has its game mode.
        m_externalTriggerManager.clear();
    }

    // For a shipped level, or one reopened without a select step, this is the first check in this
    // load. Nothing here catches a broken rule; only brokenLevelRule turns one into text.
    validateLevel(levelData, assets);
    m_gameModeManager.setLevelData(&levelData, trigger);
    // Needs the reel count of the current game mode, so it has to follow setLevelData.
    m_gameOutcomeStorage.levelSelected(assets.bigWinDataPerRtp, m_gameModeManager.getCurrentReelCount());

    // The level's own sprite sheet, which its tile views draw from; the lobby's level buttons drop
    // it when they go, so it is loaded right before the scene is built.
    const std::string sheet = "level" + std::to_string(level) + ".plist";
    // Level 12 looks for "level12.plist". A level without a sheet of its own is no error.
    if (engine::FileUtils::getInstance()->fileExists(sheet)) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(sheet);
    }
    HudLayer* hud = HudLayer::create(m_playerProgressManager, m_soundEngine, m_experienceManager,
                                     m_spinSettingsManager);
    GridProvider gridProvider(m_bundleManager, m_gameModeManager, m_playerProgressManager, m_levelAssetsManager,
                              m_gameSettingsManager, m_gridAnimationManager, m_spinner, m_soundEngine,
                              m_spinSettingsManager, m_levelReelAnimationManager, m_levelCommonAnimationManager,
                              m_meterUIManager, m_winAnimationsManager);
    // A non-empty name is the editor scene that could not be built. The grids that did get built
    // are unloaded before the player is sent away.
    if (!gridProvider.getUnloadableScene().empty()) {
        gridProvider.unloadGameModesGrids();
        leaveUnopenableLevel(level, gridProvider.getUnloadableScene());
        return;
    }
    // The forced free spin flag comes from the createIngameScene call that started this load.
    m_gameScene = GameScene::create(m_collaborators, hud, gridProvider, m_isForcedFreeSpin);
    if (m_gameScene == nullptr) {
        // The grids the scene would have taken are released here; nothing is shown.
        for (engine::Node* node :
             {static_cast<engine::Node*>(gridProvider.getGridLayer()), gridProvider.getGridLayerCsb()}) {
            // Either node can be null, and only one that has a parent needs taking out of the
            // tree.
            if (node != nullptr && node->getParent() != nullptr) node->removeFromParent(true);
        }
        gridProvider.unloadGameModesGrids();
        postCrashLine("Game scene of level %d could not be built", level);
        // Unlike a scene file that cannot be built, this does not mark the level for a new
        // download.
        leaveForLobby(unsupportedLevelAction());
    }
}

// Chooses the message by where the level came from, as integrityStep does, but the way out is
// always the lobby and never the previous level.
void GameSceneFactory::leaveUnopenableLevel(int level, const std::string& scene) {
    std::function<void()> lobbyAction;
    if (LevelConfigHandler::isLevelLocal(level)) {
        // No download repairs a shipped level: the lobby tells only that it cannot be played.
        engine::log(engine::LogLevel::Error, kTag, "shipped level %d cannot be opened: its scene %s cannot be built",
                    level, scene.c_str());
        lobbyAction = unsupportedLevelAction();
    } else {
        engine::log(engine::LogLevel::Error, kTag, "downloaded level %d refused: its scene %s cannot be built", level,
                    scene.c_str());
        // The mark makes the next attempt at this level fetch the bundle again instead of failing
        // on the same files.
        LevelConfigHandler::markLevelDirty(level);
        lobbyAction = downloadFailureAction(level);
    }
    leaveForLobby(std::move(lobbyAction));
}

// Gives up from inside the chain's last task. In contrast to gotoPreviousScene it does not try the
// previous level, and it also releases the sounds that the tasks before it have loaded.
void GameSceneFactory::leaveForLobby(std::function<void()> lobbyAction) {
    // The level's sounds were preloaded for the scene that will not come.
    if (ReelSpinMusic* music = m_soundEngine.getReelSpinMusic()) {
        SoundsHandler::stopMusic(music, false);
    }
    SoundsHandler::stopAllSfxs(false);
    m_soundEngine.uncacheLevelSounds();
    // Set before the event at the end, so that the lobby finds its action when it opens.
    m_bundleManager.setPendingLobbyAction(std::move(lobbyAction));
    m_loadingChain->abort();
    m_loadingScene = nullptr;
    dispatch(EventNames::OPEN_MAIN_MENU_SCENE);
}

// Called through the chain, which was created with this object as its listener.
void GameSceneFactory::allTaskComplete() {
    AnalyticsHandler::postCrashlyticsCustomLog("Preloading of the game scene finished");
    // From here on this is the level that cancelLoading goes back to.
    m_playerProgressManager.m_lastLoadedLevelId = m_playerProgressManager.currentLevelIndex;
    m_loadingScene = nullptr;
    // No scene was built: the player is already on the way to the lobby, and nothing must cover
    // it.
    if (m_gameScene == nullptr) {
        return;
    }
    // Shown first and released second: m_gameScene keeps the scene alive until ViewManager has
    // been given it.
    ViewManager::showScene(m_gameScene.get());
    releaseGameScene();
}

void GameSceneFactory::updateProgress(float percentage) {
    // Null once loading has finished or been given up, so a late progress report is ignored.
    if (m_loadingScene != nullptr) {
        m_loadingScene->setProgress(percentage);
    }
}

// --- Level configuration ----------------------------------------------------------------------

const LevelAssetsData& GameSceneFactory::getCurrentLevelAssetsData() const {
    // The index is looked up at each call, so the answer changes as soon as another level becomes
    // current.
    return m_levelAssetsManager.getLevelAssetsData(m_playerProgressManager.currentLevelIndex);
}

void GameSceneFactory::validateGridLayerCsbConfig(const LevelData& levelData, const LevelAssetsData& assets) const {
    assets.gridLayerCsbData.validateGridLayerCsbConfig(levelData.gameModeNames);
}

// Only cascading levels have limits here. One game mode with the empty-space property, or a single
// tile that cannot cascade, is enough to break a rule.
void GameSceneFactory::validateSpinSettings(const LevelData& levelData, const LevelAssetsData& assets) const {
    if (assets.spinSettingsPerType.getSpinMechanic() != SpinMechanic::Cascading) {
        return;
    }
    for (const auto& [name, properties] : levelData.gameModeNameToGameModeProperties) {
        SETTINGS_RULE(!properties.hasProperty(GameModeProperty::Type::EmptySpaceAboveAndBelow),
                      "EmptySpaceAboveAndBelow not supported for cascading spin mechanics");
    }
    // Goes through all tile lists of the level, not just the one for the mode it starts in.
    for (const auto& [name, tiles] : levelData.tiles) {
        for (const SlotTile& tile : tiles) {
            SETTINGS_RULE(tile.isEligibleForCascading(), "There is non-supported tile for cascading spin mechanics");
        }
    }
}

void GameSceneFactory::validatePopAndDropAnimationData(const LevelData& levelData,
                                                       const LevelAssetsData& assets) const {
    // Two checks: the animation data against all of the level's game modes, then the modes that
    // use pop and drop against that data and the spin mechanic.
    assets.popAndDropAnimationData.validate(levelData.gameModeNames);
    PopAndDropManager::validateLevel(PopAndDropManager::getPopAndDropGameModeNames(levelData),
                                     assets.popAndDropAnimationData,
                                     assets.spinSettingsPerType.getSpinMechanic() == SpinMechanic::Cascading);
}

// Returns nothing; a broken rule shows itself through SETTINGS_RULE or the called validators. The
// order decides which rule is reported when several are broken.
void GameSceneFactory::validateLevel(const LevelData& levelData, const LevelAssetsData& assets) const {
    validateGridLayerCsbConfig(levelData, assets);
    validateSpinSettings(levelData, assets);
    validatePopAndDropAnimationData(levelData, assets);
}

// Turns the first broken rule into its text so that selectStep can refuse the level and the app
// goes on. An empty string means that all rules were kept.
std::string GameSceneFactory::brokenLevelRule(int levelIndex) const {
    // Has to exist before validateLevel is called and ends with this function, so the same checks
    // in switchToIngameScene run outside it.
    ScopedSettingsValidation scope;
    try {
        // Only a ContractViolation is caught below; an exception of another type passes on to the
        // caller.
        validateLevel(m_levelManager.getLevelData(levelIndex), m_levelAssetsManager.getLevelAssetsData(levelIndex));
    } catch (const engine::ContractViolation& violation) {
        return violation.what();
    }
    return std::string();
}

// --- External triggers ------------------------------------------------------------------------

void GameSceneFactory::applyExternalTrigger(const std::string& triggerJson) {
    GAME_ASSERT(!ViewManager::isGameSceneLoaded(),
                "ExternalTrigger via a Free Spin Popop can not happen in the GameScene");
    if (!m_externalTriggerManager.addTriggerJson(triggerJson)) {
        return;  // refused with its reason logged; an earlier offer's command, if any, goes on
    }
    // The forced free spin flag is read when the command asks for the level, not when the trigger
    // is applied.
    std::shared_ptr<ExternalTriggerCommand> command = m_commandFactory.createExternalTriggerCommand(
        [this](int levelIndex) { createIngameScene(levelIndex, FreeSpinsHandler::getInstance()->isForcedFreeSpin()); });
    // Keeps the command alive after this function returns. A newer trigger replaces it.
    m_externalTriggerCommand = command;
    Command* raw = command.get();
    // The callback holds a plain pointer, since a shared one would make the command own itself and
    // never be freed. The comparison keeps an earlier command that completes late from dropping
    // the newer one.
    command->setCompleteCallback([this, raw] {
        if (m_externalTriggerCommand.get() == raw) {
            m_externalTriggerCommand.reset();
        }
    });
    // Started after the callback is set, as it might complete at once. The local pointer then
    // keeps it alive until start returns, even though the callback has reset the member.
    command->start();
}

bool GameSceneFactory::validateTriggerJSON(const std::string& triggerJson) {
    // Judges only the level named in the JSON. Whether its game mode fits is decided in
    // switchToIngameScene, once the level's data is at hand.
    return LevelConfigHandler::throwAssertForInvalidValue(m_externalTriggerManager.getTriggerLevel(triggerJson));
}

// Does nothing when the level defines the mode. Otherwise it logs the unknown name and the defined
// ones, "A; B; " for modes A and B.
void GameSceneFactory::addExternalTriggerGameModesCrashlyticsLogs(const std::string& gameModeName) const {
    const LevelData& levelData = m_levelManager.getLevelData(m_playerProgressManager.currentLevelIndex);
    const auto& modes = levelData.gameModeNameToGameModeProperties;
    if (modes.count(gameModeName) != 0) {
        return;
    }
    AnalyticsHandler::postCrashlyticsCustomLog("External triggered game mode isn't defined: " + gameModeName);
    std::string names;
    for (const auto& entry : modes) {  // the map keeps ascending name order
        names += entry.first + "; ";
    }
    AnalyticsHandler::postCrashlyticsCustomLog("Defined game modes names: " + names);
    // Comes after the log lines because a broken rule may leave the function by an exception, and
    // the names would then be lost.
    SETTINGS_RULE(false, "External triggered game mode isn't defined");
}

void GameSceneFactory::postInvalidExternalTriggerCrashlyticsError() const {
    // A reference into the waiting trigger, valid only while that trigger is not cleared; the text
    // is put together before the caller does so.
    const std::string& mode = m_externalTriggerManager.getUnhandledTrigger().changeGameModeTo;
    char text[256];
    std::snprintf(text, sizeof text, "Invalide external trigger to Level %d, game mode '%s'.",
                  m_playerProgressManager.currentLevelIndex, mode.c_str());
    AnalyticsHandler::postErrorEvent({{"category", "error"}, {"severity", "warning"}, {"message", text}}, false);
}
