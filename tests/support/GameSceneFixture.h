#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../spin/support/BundledSettingsPath.h"
#include "ChosenResolution.h"
#include "CommandCollaboratorsParts.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "commands/CommandFactory.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "engine/base/RefPtr.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "gamescene/GameScene.h"
#include "gamescene/GridProvider.h"
#include "hud/HudLayer.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/bundles/BundleManager.h"
#include "level/modes/GameModeManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/settings/ISetIsFastSpin.h"
#include "level/parser/LevelParser.h"
#include "level/progress/PlayerActionsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/spinsettings/SpinSettingsManager.h"
#include "levelassets/LevelRandomAnimationManager.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "levelassets/winanimations/WinAnimationsManager.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsCollector.h"
#include "social/LeaderboardManager.h"
#include "spin/rigging/RigType.h"
#include "spin/rigging/RiggingManager.h"
#include "spin/transitions/TriggerTransition.h"

namespace gamescenetest {

class NoFastSpin : public ISetIsFastSpin {
public:
    void setIsFastSpin(bool) override {}
};

// Which sample level is opened and how; the defaults are what a game scene test wants.
struct GameSceneSetup {
    int levelIndex = 1;
    unsigned int seed = 20261231u;
    // How the tap-a-tile pick reaches the grid: the scene's own way unless a test watches it.
    TapTileGridLookup tapTileGridLookup = GameScene::tapTileGridLookup();
    // When given, changes the level's definition text before it is read.
    std::function<void(std::string&)> editLevel = nullptr;
    // False for a test that changes the level first and builds the grid provider itself.
    bool buildsGridProvider = true;
    // The player a test holds already (a HUD test's); otherwise the parts make their own.
    PlayerProgressManager* player = nullptr;
};

// What the in-game managers are built over: the level's parsers and game modes, the settings
// and the player. A base of the parts, so that it is made before the managers.
class GameSceneGround {
public:
    explicit GameSceneGround(PlayerProgressManager* givenPlayer);

    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    GameModeManager modes;
    std::unique_ptr<GameSettingsManager> settings =
        std::make_unique<GameSettingsManager>(std::make_shared<BundledSettingsPath>());
    std::shared_ptr<AbstractExperienceManager> experience = AbstractExperienceManager::create(*settings);

private:
    PlayerProgressManager& ownPlayer();

    std::unique_ptr<PlayerProgressManager> m_ownPlayer;  // unless the setup brings a player

public:
    PlayerProgressManager& player;
};

// What the game scene factory assembles for one opened level, built from a sample level's own
// files (its definition, presentation assets, grid scenes, sprite sheet and sounds) with the real
// managers: the level is open in its first game mode, the player has 1,000,000 credits and the
// bets [100, 200, 500] with 200 selected, the app is at version "1.0.0". The game's random
// sources start from a fixed seed; the store is in memory (the player is backed up there) and
// the Java part records.
class GameSceneParts : public GameSceneGround, public test_support::CommandCollaboratorsParts {
public:
    static constexpr long long kStartCredits = 1000000;
    static constexpr long long kBet = 200;
    static constexpr const char* kAppVersion = "1.0.0";

    explicit GameSceneParts(engine::testing::Harness& testHarness, int levelIndex = 1, unsigned int seed = 20261231u);
    GameSceneParts(engine::testing::Harness& testHarness, const GameSceneSetup& setup);
    ~GameSceneParts();
    GameSceneParts(const GameSceneParts&) = delete;
    GameSceneParts& operator=(const GameSceneParts&) = delete;

    // A new scene over these parts (the HUD is made here too), not yet running; null when the
    // scene refused to initialise.
    GameScene* createScene(bool isForcedFreeSpin = false);
    // The game's HUD over these parts, for a test that shows the grid and the HUD without a scene.
    HudLayer* createHud();
    // The grid provider over the current outcome, as the game scene factory builds it.
    void buildGridProvider();

    engine::testing::Harness& harness;
    // The launch chose it before any scene: the HUD's own banner picture is the resolution's.
    test_support::ChosenResolution resolution;
    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
    RiggingManager rigging{player, playerTypes};
    WinAnimationsManager winAnimations;
    LevelReelAnimationManager reelAnimations{soundEngine};
    LevelRandomAnimationManager randomAnimations{commonAnimations};
    SpinSettingsManager spinSettings;
    BundleManager bundles{"HDR", levels, levelAssets, player, bonusGames};
    AnalyticsCollector analytics;
    PlayerActionsManager playerActions;
    LeaderboardManager leaderboard{player};
    // As the game scene factory fills them; `factory` is built from the command part.
    GameSceneCollaborators collaborators{.commands = commandCollaborators(*settings),
                                         .commandFactory = factory,
                                         .experienceManager = experience,
                                         .bundleManager = bundles,
                                         .analyticsCollector = analytics,
                                         .riggingManager = rigging,
                                         .levelRandomAnimationManager = randomAnimations,
                                         .leaderboardManager = leaderboard,
                                         .playerActionsManager = playerActions,
                                         .wonJackpotAmountProvider = jackpots};
    CommandFactory factory{collaborators.commands};
    NoFastSpin fastSpin;
    std::optional<GridProvider> gridProvider;

private:
    // The first scene takes the provider's grids and releases them; without one they go here.
    bool m_isGridTaken = false;
};

// A harness on the game's resources with the parts of level 1 and, once made, its game scene.
// The scene is released before the harness checks what is left registered.
class GameSceneTest : public ::testing::Test {
public:
    // A harness on the game's resources, as every test of the in-game graph runs on.
    static engine::testing::HarnessOptions options();

protected:
    GameSceneTest();
    ~GameSceneTest() override;

    // Makes the scene and runs it (one frame), which enters it.
    GameScene* enterScene(bool isForcedFreeSpin = false);
    // Releases the scene now: it leaves and is destroyed.
    void destroyScene();
    // The debug names of the queued commands, front first.
    std::vector<std::string> queuedNames() const;
    // Whether `expected` appears in `names` in this order, other names between allowed.
    static bool inOrder(const std::vector<std::string>& names, const std::vector<std::string>& expected);
    // Posts a custom event without data.
    static void post(const std::string& eventName, void* userData = nullptr);
    GridLayer* gridLayer() const;
    // Steps frames until `done` holds; the number of frames stepped, or -1 after `maxFrames`.
    int stepUntil(const std::function<bool()>& done, int maxFrames = 3600);
    // Steps until the queue is empty and the reels stand; false when that never came.
    bool settle(int maxFrames = 3600);
    // Draws outcomes as a spin start does (rigged as asked), without turning the reels, until
    // `wanted` holds; false after `maxSpins`.
    bool drawOutcomeUntil(const std::function<bool()>& wanted, int maxSpins = 5000, RigType rigType = RigType::NONE);
    // Builds a sequence on the idle queue and returns its debug names; the queue is emptied again.
    std::vector<std::string> built(const std::function<void()>& append);
    bool isIdle() const;
    // Counts the custom events of the given names, in order, while the test runs.
    void record(const std::vector<std::string>& eventNames);
    size_t count(const std::string& eventName) const;

    std::vector<std::string> events;

    // --- The player's side ----------------------------------------------------------------------
    void press();
    // Presses spin until the computed outcome wins, playing out the losing spins; false when no
    // win came. The credits before the last press are kept.
    bool pressUntilWin(int maxSpins = 60);
    long long creditsBeforePress = 0;
    long long spinWin() const;
    bool hudEnabled() const;
    // How often the crash-report trail holds exactly this line.
    size_t crashLines(const std::string& line) const;
    // A transition into the game mode waits, as a spin's trigger leaves it.
    void pend(const std::string& gameMode, TransitionType type = TransitionType::Direct);
    // The game mode becomes the active one, as after a spin that triggered it.
    void enterGameMode(const std::string& gameMode);
    // Only the level's first mode active again, nothing pending.
    void leaveGameModes();

    engine::testing::Harness harness;
    std::unique_ptr<GameSceneParts> parts = std::make_unique<GameSceneParts>(harness);
    engine::RefPtr<GameScene> scene;

private:
    std::vector<engine::EventListener*> m_recorders;
};

}  // namespace gamescenetest
