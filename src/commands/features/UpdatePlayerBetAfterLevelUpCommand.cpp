/*
 * Asks the HUD to update the bet when the maximum bet is selected and the active transition game
 * mode has neither a free-spin count nor a fixed bet.
 */
#include "commands/features/UpdatePlayerBetAfterLevelUpCommand.h"

#include "hud/HudLayer.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"

UpdatePlayerBetAfterLevelUpCommand::UpdatePlayerBetAfterLevelUpCommand(PlayerProgressManager& playerProgressManager,
                                                                       HudLayer* hudLayer,
                                                                       const GameModeManager& gameModeManager)
    : m_playerProgressManager(playerProgressManager), m_hudLayer(hudLayer), m_gameModeManager(gameModeManager) {}

UpdatePlayerBetAfterLevelUpCommand::~UpdatePlayerBetAfterLevelUpCommand() = default;

void UpdatePlayerBetAfterLevelUpCommand::virtualStart() {
    // The mode checks come first, so the HUD is not touched in a mode that holds its bet;
    // otherwise m_hudLayer must not be null.
    if (!isGameModeFreeSpin() && !isGameModeFixedBet() && m_hudLayer->isMaxBetBtnSelected()) {
        m_hudLayer->updateBet();
    }
    complete();
}

bool UpdatePlayerBetAfterLevelUpCommand::isGameModeFreeSpin() const {
    // Only the presence of the property counts, not the number of spins in it.
    return m_gameModeManager.getActiveTransitionGameMode()->hasProperty(GameModeProperty::Type::FreeSpinCount);
}

bool UpdatePlayerBetAfterLevelUpCommand::isGameModeFixedBet() const {
    return m_gameModeManager.getActiveTransitionGameMode()->hasProperty(GameModeProperty::Type::FixedBet);
}
