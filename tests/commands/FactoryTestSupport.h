#pragma once

#include <memory>
#include <string>

#include "../spin/support/QuietSpinnerParts.h"
#include "GameModeTestSupport.h"
#include "commands/ActionCommand.h"
#include "commands/CommandFactory.h"
#include "commands/CommandQueue.h"
#include "commands/DelayBeforeWinAnimationsCommand.h"
#include "commands/FunctionCommand.h"
#include "commands/ParallelCommand.h"
#include "commonui/SoundsHandler.h"
#include "engine/actions/IntervalActions.h"
#include "hud/meters/MeterSoundManager.h"
#include "hud/meters/MeterUIManager.h"
#include "hud/taptile/TapTileManager.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/AbstractGameSettingsJsonPathProvider.h"
#include "level/modes/ExternalTriggerManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/parser/LevelManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/modes/RespinManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/SoundEngine.h"
#include "minigames/BonusGamesManager.h"
#include "spin/Spinner.h"
#include "spin/meters/MeterDetector.h"
#include "spin/meters/MeterStateSerialiser.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RTPManager.h"
#include "spin/simulation/OutcomeStorageForwarder.h"
#include "spin/wins/IWonJackpotAmountProvider.h"

class SettingsPath : public AbstractGameSettingsJsonPathProvider {
public:
    explicit SettingsPath(std::string path) : m_path(std::move(path)) {}
    std::string getGameSettingsJsonPath() const override { return m_path; }
    std::string getDefaultGameSettingsJsonPath() const override { return m_path; }

private:
    std::string m_path;
};

using spin_support::NoJackpots;

inline std::unique_ptr<GameSettingsManager> settingsWithCancelableDelay(bool isCancelable) {
    return std::make_unique<GameSettingsManager>(std::make_shared<SettingsPath>(
        std::string("settings/delay_cancelable_") + (isCancelable ? "true" : "false") + ".json"));
}

// The managers the game scene factory holds, built for the level of GameModeTest, and a
// factory over them. The gameplay setting waits 0.5 s before win animations.
class CommandFactoryTest : public GameModeTest {
public:  // also reached from tables of cases
    explicit CommandFactoryTest(const std::string& levelFile = "levels/modes.json",
                                const std::string& assetsFile = "levels/level1/LevelAssetsConfig.json")
        : GameModeTest(levelFile) {
        spinnerOutcomes.setTarget(&outcomes);
        serialiser.initialize(1);
        // Game-mode changes reach the sound engine, which reads the player's level's sounds.
        player.currentLevelIndex = 1;
        levelAssets.load(std::string(SLOT_RESOURCES_DIR) + assetsFile, 1);
    }
    ~CommandFactoryTest() override { SoundsHandler::destroyInstance(); }

    std::unique_ptr<CommandFactory> makeFactory(GameSettingsManager& gameSettings) {
        return std::make_unique<CommandFactory>(CommandFactoryCollaborators{
            .playerProgressManager = player,
            .gameOutcomeStorage = outcomes,
            .gameModeManager = manager,
            .levelAssetsManager = levelAssets,
            .bonusGamesManager = bonusGames,
            .externalTriggerManager = externalTriggers,
            .soundEngine = soundEngine,
            .tapTileManager = tapTiles,
            .respinManager = respin,
            .playerTypeManager = playerTypes,
            .rtpManager = rtp,
            .meterUIManager = meterUI,
            .meterDetector = meters,
            .spinner = spinner,
            .gameSettingsManager = gameSettings,
            .gridAnimationManager = gridAnimations,
            .levelCommonAnimationManager = levelAnimations});
    }

    // Queues the command, then a probe; the probe shows when the command has ended.
    void runInQueue(const std::shared_ptr<Command>& command) {
        queue.push(command);
        queue.push(probe("after", journal));
        queue.start();
    }

    std::unique_ptr<GameSettingsManager> settings = settingsWithCancelableDelay(true);
    std::shared_ptr<AbstractExperienceManager> experience = AbstractExperienceManager::create(*settings);
    PlayerProgressManager player{*settings, experience, nullptr, false};
    LevelManager levels{parser, settings->getProgressionMechanic()};
    PlayerTypeManager playerTypes{player};
    RTPManager rtp{playerTypes, player, levels};
    MeterStateSerialiser serialiser;
    MeterDetector meters{serialiser, player};
    OutcomeStorageForwarder spinnerOutcomes;
    NoJackpots jackpots;
    Spinner spinner{manager, spinnerOutcomes, serialiser, meters, jackpots, true};
    GameOutcomeStorage outcomes{rtp, spinner.getSpinnerStateContainer()};
    LevelAssetsManager levelAssets{settings->getGameplaySettingsData()};
    GenericBonusGameParser bonusGameParser;
    BonusGamesManager bonusGames{bonusGameParser};
    ExternalTriggerManager externalTriggers{parser};
    SoundEngine soundEngine{levelAssets, player};
    TapTileManager tapTiles{spinner, gridAnimations, player, soundEngine, {}};  // never started here
    RespinManager respin{manager};
    MeterSoundManager meterSounds;
    MeterUIManager meterUI{meterSounds, manager};
    GridAnimationManager gridAnimations;
    LevelCommonAnimationManager levelAnimations{soundEngine};
    std::unique_ptr<CommandFactory> factory = makeFactory(*settings);
    engine::Node* node = addNode();
    CommandQueue queue;
};

