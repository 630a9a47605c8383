/*
 * The manager does the work in one direct call, so this step completes as soon as it starts.
 */
#include "hud/taptile/MakeTapTileCancellableCommand.h"

#include "hud/taptile/TapTileManager.h"

MakeTapTileCancellableCommand::MakeTapTileCancellableCommand(TapTileManager& tapTileManager)
    : m_tapTileManager(tapTileManager) {
    setCancellable(true);
}

void MakeTapTileCancellableCommand::virtualStart() {
    m_tapTileManager.makeTapTileCancellable();
    complete();
}
