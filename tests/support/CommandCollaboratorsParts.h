#pragma once

#include <cstdint>

#include "bonusengine/logic/GenericBonusGameParser.h"
#include "commands/CommandFactoryCollaborators.h"
#include "hud/meters/MeterSoundManager.h"
#include "hud/meters/MeterUIManager.h"
#include "hud/taptile/TapTileManager.h"
#include "level/modes/ExternalTriggerManager.h"
#include "level/modes/GameModeManager.h"
#include "level/modes/RespinManager.h"
#include "level/parser/LevelManager.h"
#include "level/parser/LevelParser.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/settings/GameSettingsManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/LevelCommonAnimationManager.h"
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

namespace test_support {

// No jackpot unless a test names the amount a jackpot tile pays.
class TestJackpots : public IWonJackpotAmountProvider {
public:
    bool isJackpotEligible() const override { return amount > 0; }
    int64_t getWonJackpotAmount(int) const override { return amount; }
    int64_t amount = 0;
};

// What a test already holds when it builds the in-game managers: the game modes, the player and
// the settings they serve, and the parsers the level was read with.
struct CommandCollaboratorsGround {
    GameModeManager& gameModes;
    PlayerProgressManager& player;
    GameSettingsManager& settings;
    LevelParser& parser;
    const GenericBonusGameParser& bonusGameParser;
    // How the tap-a-tile pick reaches the grid; a test that never starts a pick leaves it empty.
    TapTileGridLookup tapTileGridLookup = {};
};

// The in-game managers the game's commands are built over, wired to one another as the game
// scene factory wires them; nothing is loaded, the caller opens its level. The spinner's outcomes
// reach the stored outcomes.
class CommandCollaboratorsParts {
private:
    GameModeManager& m_gameModes;
    PlayerProgressManager& m_player;

public:
    explicit CommandCollaboratorsParts(const CommandCollaboratorsGround& ground)
        : m_gameModes(ground.gameModes),
          m_player(ground.player),
          levels(ground.parser, ground.settings.getProgressionMechanic()),
          levelAssets(ground.settings.getGameplaySettingsData()),
          bonusGames(ground.bonusGameParser),
          externalTriggers(ground.parser),
          tapTiles(spinner, gridAnimations, ground.player, soundEngine, ground.tapTileGridLookup) {
        forwarder.setTarget(&outcomes);
    }
    CommandCollaboratorsParts(const CommandCollaboratorsParts&) = delete;
    CommandCollaboratorsParts& operator=(const CommandCollaboratorsParts&) = delete;

    // The collaborators a command factory takes, with the gameplay settings the commands read.
    CommandFactoryCollaborators commandCollaborators(GameSettingsManager& gameSettings) {
        return {.playerProgressManager = m_player,
                .gameOutcomeStorage = outcomes,
                .gameModeManager = m_gameModes,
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
                .levelCommonAnimationManager = commonAnimations};
    }

    LevelManager levels;
    PlayerTypeManager playerTypes{m_player};
    RTPManager rtp{playerTypes, m_player, levels};
    MeterStateSerialiser serialiser;
    MeterDetector meters{serialiser, m_player};
    OutcomeStorageForwarder forwarder;
    TestJackpots jackpots;
    Spinner spinner{m_gameModes, forwarder, serialiser, meters, jackpots, true};
    GameOutcomeStorage outcomes{rtp, spinner.getSpinnerStateContainer()};
    LevelAssetsManager levelAssets;
    BonusGamesManager bonusGames;
    ExternalTriggerManager externalTriggers;
    SoundEngine soundEngine{levelAssets, m_player};
    GridAnimationManager gridAnimations;
    LevelCommonAnimationManager commonAnimations{soundEngine};
    MeterSoundManager meterSounds;
    MeterUIManager meterUI{meterSounds, m_gameModes};
    TapTileManager tapTiles;
    RespinManager respin{m_gameModes};
};

}  // namespace test_support
