#pragma once

class GameSettingsManager;
class PlayerProgressManager;
class SimulatorOutcomeStorage;

// Cross-checks a finished run: the balance the player ends with must be the initial balance
// plus every credit won minus every bet paid, and the wins of the modes plus the level-up coins
// must make up the run's total.
class ReportValidator {
public:
    ReportValidator(const GameSettingsManager& gameSettingsManager, const SimulatorOutcomeStorage& storage,
                    const PlayerProgressManager& playerProgressManager);

    void validateReport() const;
    void validateFinalWin() const;
    void validateWinAmount() const;

private:
    const GameSettingsManager& m_gameSettingsManager;
    const SimulatorOutcomeStorage& m_simulatorOutcomeStorage;
    const PlayerProgressManager& m_playerProgressManager;
};
