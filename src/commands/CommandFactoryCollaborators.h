#pragma once

class BonusGamesManager;
class ExternalTriggerManager;
class GameModeManager;
class GameOutcomeStorage;
class GameSettingsManager;
class GridAnimationManager;
class LevelAssetsManager;
class LevelCommonAnimationManager;
class MeterDetector;
class MeterUIManager;
class PlayerProgressManager;
class PlayerTypeManager;
class RTPManager;
class RespinManager;
class SoundEngine;
class Spinner;
class TapTileManager;

// The in-game managers the game's commands are built over. They live as long as the app's game
// scene factory, which fills this once; the commands read them when they are built and when
// they run, so each must outlive every factory and command built over it.
struct CommandFactoryCollaborators {
    PlayerProgressManager& playerProgressManager;
    GameOutcomeStorage& gameOutcomeStorage;
    GameModeManager& gameModeManager;
    const LevelAssetsManager& levelAssetsManager;
    const BonusGamesManager& bonusGamesManager;
    ExternalTriggerManager& externalTriggerManager;
    SoundEngine& soundEngine;
    TapTileManager& tapTileManager;
    RespinManager& respinManager;
    PlayerTypeManager& playerTypeManager;
    const RTPManager& rtpManager;
    MeterUIManager& meterUIManager;
    MeterDetector& meterDetector;
    Spinner& spinner;
    GameSettingsManager& gameSettingsManager;
    GridAnimationManager& gridAnimationManager;
    LevelCommonAnimationManager& levelCommonAnimationManager;
};
