/*
 * Completion comes from the callback handed to the manager, so the command keeps running until
 * that is called.
 */
#include "hud/taptile/ShowTileTappedAnimationCommand.h"

#include "hud/taptile/TapTileManager.h"

ShowTileTappedAnimationCommand::ShowTileTappedAnimationCommand(TapTileManager& tapTileManager)
    : m_tapTileManager(tapTileManager) {}

void ShowTileTappedAnimationCommand::virtualStart() {
    m_tapTileManager.displayTappedAnimation([this] { complete(); });
}
