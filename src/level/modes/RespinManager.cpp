/*
 * Combines the HUD's auto-spin switch with the active game mode to answer one question, asking the
 * mode manager only when auto-spin is off. initialize must have supplied the HUD first, and
 * deinitialize makes the question invalid again.
 */
#include "level/modes/RespinManager.h"

#include "engine/base/Assert.h"
#include "level/modes/IAutoSpinState.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"

RespinManager::RespinManager(const GameModeManager& gameModeManager) : m_gameModeManager(gameModeManager) {}

void RespinManager::initialize(IAutoSpinState* hudLayer) {
    GAME_ASSERT(hudLayer != nullptr, "Hud Layer pointer is nullptr");
    m_hudLayer = hudLayer;
}

bool RespinManager::isRespinNeeded() const {
    GAME_ASSERT(m_hudLayer != nullptr, "Hud Layer pointer is nullptr");
    return m_hudLayer->isAutoSpinActivated() ||
           m_gameModeManager.getActiveTransitionGameMode()->hasProperty(GameModeProperty::Type::FreeSpinCount);
}
