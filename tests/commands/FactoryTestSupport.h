#pragma once

#include <memory>
#include <string>

#include "../support/CommandCollaboratorsParts.h"
#include "GameModeTestSupport.h"
#include "commands/ActionCommand.h"
#include "commands/CommandFactory.h"
#include "commands/CommandQueue.h"
#include "commands/DelayBeforeWinAnimationsCommand.h"
#include "commands/FunctionCommand.h"
#include "commands/ParallelCommand.h"
#include "commonui/SoundsHandler.h"
#include "engine/actions/IntervalActions.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/AbstractGameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"

class SettingsPath : public AbstractGameSettingsJsonPathProvider {
public:
    explicit SettingsPath(std::string path) : m_path(std::move(path)) {}
    std::string getGameSettingsJsonPath() const override { return m_path; }
    std::string getDefaultGameSettingsJsonPath() const override { return m_path; }

private:
    std::string m_path;
};

inline std::unique_ptr<GameSettingsManager> settingsWithCancelableDelay(bool isCancelable) {
    return std::make_unique<GameSettingsManager>(std::make_shared<SettingsPath>(
        std::string("settings/delay_cancelable_") + (isCancelable ? "true" : "false") + ".json"));
}

// The settings and the player the command tests' managers serve. A base of the test, so that it
// is made before the managers.
class CommandTestGround {
public:
    std::unique_ptr<GameSettingsManager> settings = settingsWithCancelableDelay(true);
    std::shared_ptr<AbstractExperienceManager> experience = AbstractExperienceManager::create(*settings);
    PlayerProgressManager player{*settings, experience, nullptr, false};
};

// The managers the game scene factory holds, built for the level of GameModeTest, and a
// factory over them. The gameplay setting waits 0.5 s before win animations. The tap-a-tile
// manager is never started here.
class CommandFactoryTest : public GameModeTest,
                           public CommandTestGround,
                           public test_support::CommandCollaboratorsParts {
public:  // also reached from tables of cases
    explicit CommandFactoryTest(const std::string& levelFile = "levels/modes.json",
                                const std::string& assetsFile = "levels/level1/LevelAssetsConfig.json")
        : GameModeTest(levelFile),
          CommandCollaboratorsParts({.gameModes = manager,
                                     .player = player,
                                     .settings = *settings,
                                     .parser = parser,
                                     .bonusGameParser = bonusGameParser}) {
        serialiser.initialize(1);
        // Game-mode changes reach the sound engine, which reads the player's level's sounds.
        player.currentLevelIndex = 1;
        levelAssets.load(std::string(SLOT_RESOURCES_DIR) + assetsFile, 1);
    }
    ~CommandFactoryTest() override { SoundsHandler::destroyInstance(); }

    std::unique_ptr<CommandFactory> makeFactory(GameSettingsManager& gameSettings) {
        return std::make_unique<CommandFactory>(commandCollaborators(gameSettings));
    }

    // Queues the command, then a probe; the probe shows when the command has ended.
    void runInQueue(const std::shared_ptr<Command>& command) {
        queue.push(command);
        queue.push(probe("after", journal));
        queue.start();
    }

    std::unique_ptr<CommandFactory> factory = makeFactory(*settings);
    engine::Node* node = addNode();
    CommandQueue queue;
};
