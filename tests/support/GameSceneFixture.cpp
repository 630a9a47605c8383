/*
 * Builds one level's game scene for tests and drives it frame by frame. The parts' constructor
 * mounts the level's resources, loads its data and draws a first outcome, over which the grid
 * provider is built; createScene() then makes a scene on that grid. The fixture's methods press
 * spin by event and step the harness until the scene stands idle. Singletons, texts, random
 * generators and the installed Java part are process-wide, so the parts' destructor resets them. A
 * scene refers to the parts, so it has to leave before they go.
 */
#include "support/GameSceneFixture.h"

#include <algorithm>

#include "commands/Command.h"
#include "core/SingletonRegistry.h"
#include "engine/events/EventListener.h"
#include "gamescene/GridStatus.h"
#include "commonui/CommonModule.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/SoundsHandler.h"
#include "engine/app/Director.h"
#include "engine/editor/SceneLoader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "gamescene/GridLayer.h"
#include "level/modes/GameMode.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/ReelSpinMusic.h"
#include "platform/JavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/routes/RouteManager.h"
#include "spin/SpinInputData.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomNumberGenerator.h"
#include "store/SpecialOfferHandler.h"

namespace gamescenetest {

namespace {

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

}  // namespace

// A given player is borrowed, and then no own one is made. ownPlayer() runs inside this
// initialiser, so the settings, the experience and m_ownPlayer must be constructed ahead of
// `player`.
GameSceneGround::GameSceneGround(PlayerProgressManager* givenPlayer)
    : player(givenPlayer != nullptr ? *givenPlayer : ownPlayer()) {}

PlayerProgressManager& GameSceneGround::ownPlayer() {
    // The player is backed up in the in-memory store, as the game backs it up on the device.
    m_ownPlayer = std::make_unique<PlayerProgressManager>(
        *settings, experience, std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()),
        true);
    // A player at the start of level 0: the bundled settings' head start toward the first star
    // would bring a level-up into scenes that test other things.
    m_ownPlayer->m_playerData.xp = 0;
    // The reference stays good as long as m_ownPlayer holds the object.
    return *m_ownPlayer;
}

GameSceneParts::GameSceneParts(engine::testing::Harness& testHarness, int levelIndex, unsigned int seed)
    : GameSceneParts(testHarness, GameSceneSetup{.levelIndex = levelIndex, .seed = seed}) {}

// The ground is the first base because the managers of the second are built over references to its
// modes, player, settings and parsers.
GameSceneParts::GameSceneParts(engine::testing::Harness& testHarness, const GameSceneSetup& setup)
    : GameSceneGround(setup.player),
      CommandCollaboratorsParts({.gameModes = modes,
                                 .player = player,
                                 .settings = *settings,
                                 .parser = parser,
                                 .bonusGameParser = bonusGameParser,
                                 .tapTileGridLookup = setup.tapTileGridLookup}),
      harness(testHarness) {
    const int levelIndex = setup.levelIndex;
    const unsigned int seed = setup.seed;
    platform::JavaPart::install(javaPart);
    // The managers are built by now, so what they draw in their constructors comes before this
    // seed. A test that needs those draws repeatable seeds earlier too, as FileStoreGame does.
    RandomNumberGenerator::seed(seed);
    NumberUtils::seed(seed);
    const std::string level = "levels/level" + std::to_string(levelIndex) + "/";
    // The special offers' folder as their start-up adds it: the top bar's offer button lives there.
    for (const std::string& path : {std::string("gfx/"), std::string("gfx/CSB/"), std::string("sfx/"), level,
                                    level + "gfx/HDR/", std::string(SpecialOfferHandler::kResourcesFolder)}) {
        files()->addSearchPath(path);
    }
    const std::string configuration = harness.writablePath() + "Configurations.plist";
    files()->writeValueMap({{"APP_VERSION", engine::Value(kAppVersion)}}, configuration);
    ConfigurationStorageHandler::getInstance()->loadConfigurationFile(configuration);
    LocalizationHandler::reset();  // a test may have loaded the texts already
    LocalizationHandler::setDefaultLanguage("en");
    LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
    // The store's texts too ("shop_success"), as its start-up loads them.
    LocalizationHandler::loadCurrentLanguageFile("ModuleInappPurchaseResources/InappData/", "localizable");
    // Both sheets are given by bare name and found through the search paths added above.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("CommonResource8.plist");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("level" + std::to_string(levelIndex) + ".plist");
    // Set before the grid provider is built, as that is handed these bundles.
    bundles.setSceneNodeCreator([](const std::string& path) { return engine::SceneLoader::createNode(path); });

    std::string levelFile = std::string(SLOT_RESOURCES_DIR) + level + "LevelConfig.json";
    // The edit goes to a copy in the writable folder, so the bundled level stays as it is. Only
    // the level configuration is replaced: bonus games and level assets are still read from the
    // bundled folder.
    if (setup.editLevel) {
        std::string text = files()->readText(levelFile);
        setup.editLevel(text);
        levelFile = harness.writablePath() + "LevelConfig.json";
        files()->writeText(levelFile, text);
    }
    levels.load(levelFile, levelIndex);
    // Its bonus games are read as the level's preload reads them, so that a spin triggering one
    // opens it rather than finding its data missing.
    const std::string levelFolder = std::string(SLOT_RESOURCES_DIR) + level;
    const LevelData& levelData = levels.getLevelData(levelIndex);
    bonusGames.loadBonusGameLayers({levelFolder, levelFolder + "BonusGame/"}, levelData.bonusGamesInfo,
                                   levelData.gameModeNames, levelIndex);
    levelAssets.load(std::string(SLOT_RESOURCES_DIR) + level + "LevelAssetsConfig.json", levelIndex);
    player.currentLevelIndex = levelIndex;
    playerTypes.init(rigging.getRiggingConfiguration());
    serialiser.initialize(levelIndex);
    spinSettings.setSpinSettingsPerType(levelAssets.getLevelAssetsData(levelIndex).spinSettingsPerType);
    // Has to precede the next line, which asks the modes for their current reel count.
    modes.setLevelData(&levels.getLevelData(levelIndex), nullptr);
    outcomes.levelSelected(levelAssets.getLevelAssetsData(levelIndex).bigWinDataPerRtp, modes.getCurrentReelCount());
    player.updatePlayerValidBetsAndNotify({100, kBet, 500});
    // Index 1 of the three bets is kBet, the same bet the spin below is made with.
    player.setPlayerCurrentBetIndex(1);
    // Changes the balance by the difference, so it ends at kStartCredits whatever the player held:
    // one with 300 too many gets a change of -300.
    player.changeCreditsBy(kStartCredits - player.getCurrentCredits(), false, false, false);
    // The grid is built over an outcome, as after the level's preload.
    spinner.spin(SpinInputData(RigType::NONE, 1.0f, kBet));
    spinner.getSpinnerStateContainer().useNextStoredState();
    // A setup without the provider must call buildGridProvider() itself before createScene(),
    // which dereferences it.
    if (setup.buildsGridProvider) {
        buildGridProvider();
    }
}

void GameSceneParts::buildGridProvider() {
    // A second call destroys the provider held so far, so it must not come after a scene has taken
    // a reference to it.
    gridProvider.emplace(bundles, modes, player, levelAssets, *settings, gridAnimations, spinner, soundEngine,
                         spinSettings, reelAnimations, commonAnimations, meterUI, winAnimations);
}

GameSceneParts::~GameSceneParts() {
    // With no scene to take the grid, its nodes may still hang under a node of the test; they are
    // detached before the grids are unloaded.
    if (gridProvider && !m_isGridTaken) {
        for (engine::Node* node : {static_cast<engine::Node*>(gridProvider->getGridLayer()), gridProvider->getGridLayerCsb()}) {
            if (node != nullptr && node->getParent() != nullptr) node->removeFromParent(true);
        }
        gridProvider->unloadGameModesGrids();
    }
    soundEngine.getReelSpinMusic()->clear();
    // The managers still exist here, since members and bases are destroyed after this body.
    SingletonRegistry::destroyAll();
    LocalizationHandler::reset();
    // Back to device seeds, so that the next test does not go on with this one's fixed sequence.
    RandomNumberGenerator::seedFromDevice();
    NumberUtils::seedFromDevice();
    platform::JavaPart::install(nullptr);
}

HudLayer* GameSceneParts::createHud() { return HudLayer::create(player, soundEngine, experience, fastSpin); }

GameScene* GameSceneParts::createScene(bool isForcedFreeSpin) {
    GameScene* scene = GameScene::create(collaborators, createHud(), *gridProvider, isForcedFreeSpin);
    // Once a scene has taken the grid the flag stays set, even if a later creation returns null.
    m_isGridTaken = m_isGridTaken || scene != nullptr;
    return scene;
}

engine::testing::HarnessOptions GameSceneTest::options() {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    return options;
}

// Only an empty scene runs at first; `parts` must be set before enterScene() uses it.
GameSceneTest::GameSceneTest() : harness(options()) { harness.runScene(); }

GameSceneTest::~GameSceneTest() {
    // The recorders capture this fixture, so they must not outlive it. Removed first, they also
    // miss the events of the scene's leaving.
    for (engine::EventListener* recorder : m_recorders) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(recorder);
    }
    destroyScene();
    parts.reset();
}

GameScene* GameSceneTest::enterScene(bool isForcedFreeSpin) {
    scene = parts->createScene(isForcedFreeSpin);
    // A failed expectation does not stop the function, so the caller can still be handed null.
    EXPECT_NE(scene.get(), nullptr);
    harness.runScene(scene.get());
    return scene.get();
}

void GameSceneTest::destroyScene() {
    if (scene == nullptr) {
        return;
    }
    // The raw pointer stays valid until `scene` is cleared, as that reference keeps the old scene
    // alive after it is replaced. Commands still queued are dropped before then.
    GameScene* leaving = scene.get();
    harness.runScene();  // another scene takes its place; the old one leaves
    if (leaving->getCommandQueue().isEmpty() == false) {
        leaving->getCommandQueue().clear();
    }
    scene = nullptr;
    harness.step();
}

std::vector<std::string> GameSceneTest::queuedNames() const {
    std::vector<std::string> names;
    for (const auto& command : scene->getCommandQueue().getCommands()) {
        names.push_back(command->getName());
    }
    return names;
}

// True when `expected` appears in this order, gaps allowed: {A, C} is found in {A, B, C}, {C, A}
// is not. An empty `expected` is always found.
bool GameSceneTest::inOrder(const std::vector<std::string>& names, const std::vector<std::string>& expected) {
    auto at = names.begin();
    for (const std::string& name : expected) {
        at = std::find(at, names.end(), name);
        if (at == names.end()) {
            return false;
        }
        // Steps past the match, so that a name expected twice must occur twice.
        ++at;
    }
    return true;
}

void GameSceneTest::post(const std::string& eventName, void* userData) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, userData);
}

GridLayer* GameSceneTest::gridLayer() const { return scene->getGridProvider().getGridLayer(); }

// Returns the frames stepped before `done` held, 0 if it held at once, or -1. With maxFrames 3 it
// is checked after 0, 1, 2 and 3 steps, the last time below the loop.
int GameSceneTest::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) {
            return frame;
        }
        harness.step();
    }
    return done() ? maxFrames : -1;
}

bool GameSceneTest::isIdle() const {
    // Both are needed: the queue can be empty while the reels turn, and the grid can stand still
    // while commands wait.
    return scene->getCommandQueue().isEmpty() && gridLayer()->getGridStatus() == GridStatus::Stopped;
}

bool GameSceneTest::settle(int maxFrames) { return stepUntil([this] { return isIdle(); }, maxFrames) >= 0; }

// Draws straight from the spinner, without the scene's commands, until `wanted` accepts the
// current outcome. That outcome stays current for the test; after a false, the last one drawn
// does.
bool GameSceneTest::drawOutcomeUntil(const std::function<bool()>& wanted, int maxSpins, RigType rigType) {
    for (int spin = 0; spin < maxSpins; ++spin) {
        parts->outcomes.spinIsStarting(GameSceneParts::kBet);
        parts->spinner.spin(SpinInputData(rigType, 1.0f, GameSceneParts::kBet));
        parts->spinner.getSpinnerStateContainer().useNextStoredState();
        if (wanted()) {
            return true;
        }
    }
    return false;
}

// Names everything in the queue, so it should be empty beforehand. The commands are cleared
// without a frame being stepped here.
std::vector<std::string> GameSceneTest::built(const std::function<void()>& append) {
    append();
    std::vector<std::string> names = queuedNames();
    scene->getCommandQueue().clear();
    return names;
}

void GameSceneTest::record(const std::vector<std::string>& eventNames) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const std::string& name : eventNames) {
        // A name given twice gets two listeners, and each of its events is then recorded twice.
        engine::CustomEventListener* listener =
            dispatcher->addCustomEventListener(name, [this, name](engine::CustomEvent*) { events.push_back(name); });
        m_recorders.push_back(listener);
    }
}

void GameSceneTest::press() { post(HudLayer::kSpinPressedEvent); }

// On true the winning spin is still playing, and creditsBeforePress holds the balance from before
// it. False means either no win in maxSpins or a scene that did not settle.
bool GameSceneTest::pressUntilWin(int maxSpins) {
    for (int spin = 0; spin < maxSpins; ++spin) {
        creditsBeforePress = parts->player.getCurrentCredits();
        press();
        // Read right after the press, with no frame stepped in between.
        if (spinWin() > 0) {
            return true;
        }
        if (!settle()) {
            return false;
        }
    }
    return false;
}

long long GameSceneTest::spinWin() const { return scene->getCurrentSpinWin(); }

bool GameSceneTest::hudEnabled() const { return scene->getHudLayer()->isMainMenuButtonEnabled(); }

size_t GameSceneTest::crashLines(const std::string& line) const {
    const std::vector<std::string> lines = parts->javaPart->crashLogLines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// Only queues the transition; the mode changes when the pending transitions are processed, as
// enterGameMode() does.
void GameSceneTest::pend(const std::string& gameMode, TransitionType type) {
    TriggerTransition transition;
    transition.priority = 1;
    transition.tileId = 1;
    transition.gameMode = parts->modes.createGameModeWithDefaultGameModeProperties(gameMode);
    transition.transitionType = type;
    parts->modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
}

void GameSceneTest::enterGameMode(const std::string& gameMode) {
    pend(gameMode);
    parts->modes.processNextTriggerTransition(false);
    EXPECT_EQ(parts->modes.getActiveTransitionGameMode()->getName(), gameMode);
}

void GameSceneTest::leaveGameModes() {
    parts->modes.reset();
    // The reset is followed by the same call the constructor makes, so the modes have their level
    // again.
    parts->modes.setLevelData(&parts->levels.getLevelData(parts->player.currentLevelIndex), nullptr);
}

// Counts only events whose names were given to record() before they were sent.
size_t GameSceneTest::count(const std::string& eventName) const {
    return static_cast<size_t>(std::count(events.begin(), events.end(), eventName));
}

}  // namespace gamescenetest
