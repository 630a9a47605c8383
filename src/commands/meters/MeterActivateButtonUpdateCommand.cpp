/*
 * Looks up the active transition's game mode in the meter configurations, shows or hides the
 * activation buttons accordingly and, when they are shown, refreshes their states from the meter
 * detector.
 */
#include "commands/meters/MeterActivateButtonUpdateCommand.h"

#include "hud/meters/MeterConfigData.h"
#include "hud/meters/MeterUIManager.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "spin/meters/MeterActivationData.h"
#include "spin/meters/MeterDetector.h"

MeterActivateButtonUpdateCommand::MeterActivateButtonUpdateCommand(
    MeterDetector& meterDetector, MeterUIManager& meterUIManager,
    const std::map<std::string, MeterConfigData>& meterConfigs, const GameModeManager& gameModeManager)
    : m_meterDetector(meterDetector),
      m_meterUIManager(meterUIManager),
      m_meterConfigs(meterConfigs),
      m_gameModeManager(gameModeManager) {}

MeterActivateButtonUpdateCommand::~MeterActivateButtonUpdateCommand() = default;

void MeterActivateButtonUpdateCommand::virtualStart() {
    auto found = m_meterConfigs.find(m_gameModeManager.getActiveTransitionGameMode()->getName());
    // A game mode without a meter configuration counts as one that does not offer the buttons.
    const bool show = found != m_meterConfigs.end() && found->second.getShowMeterActivateButton();
    // Called for both outcomes, so buttons left visible by an earlier mode are hidden again.
    m_meterUIManager.setActivationButtonShownState(show);
    if (show) {
        setMeterButtonActivationState();
    }
    complete();
}

void MeterActivateButtonUpdateCommand::setMeterButtonActivationState() {
    // While free spins are starting, the button states are left untouched, although the buttons
    // may just have been shown.
    if (m_gameModeManager.isStartingTransitionFreeSpin()) {
        return;
    }
    const std::map<std::string, MeterActivationData> activationData = m_meterDetector.getMeterNameToActivationData();
    m_meterUIManager.setMeterButtonActivationState(activationData);
}
