#pragma once

#include "commands/CallbackGuard.h"
#include "commands/Command.h"

class GameOutcomeStorage;
class LevelAssetsManager;
class PlayerProgressManager;
class RTPManager;
class SoundEngine;
class SpinnerStateContainer;

// The big, mega or megarama win celebration of a spin on the popup layer; completes when it has
// ended, inside `start` when the spin reached no tier. The tiers' thresholds are those of the
// level's big-win data for the player's RTP mode, which must be configured: the game scene
// creates the command only for a level that has them.
class BigWinCommand : public Command {
public:
    BigWinCommand(const PlayerProgressManager& playerProgressManager, const GameOutcomeStorage& gameOutcomeStorage,
                  const SpinnerStateContainer& spinnerStateContainer, const LevelAssetsManager& levelAssetsManager,
                  const RTPManager& rtpManager, SoundEngine& soundEngine);
    ~BigWinCommand() override;

protected:
    void virtualStart() override;

private:
    // The tier's threshold in credits: the factor times the bet, both as floats, truncated.
    static long long thresholdAmount(float factor, long long bet);

    const PlayerProgressManager& m_playerProgressManager;
    const GameOutcomeStorage& m_gameOutcomeStorage;
    const SpinnerStateContainer& m_spinnerStateContainer;
    const LevelAssetsManager& m_levelAssetsManager;
    const RTPManager& m_rtpManager;
    SoundEngine& m_soundEngine;
    CallbackGuard m_guard;
};
