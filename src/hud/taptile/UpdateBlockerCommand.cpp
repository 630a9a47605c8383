/*
 * Adds or removes the manager's touch blocker, as the constructor's flag says, and completes
 * within the same start call.
 */
#include "hud/taptile/UpdateBlockerCommand.h"

#include "hud/taptile/TapTileManager.h"

UpdateBlockerCommand::UpdateBlockerCommand(TapTileManager& tapTileManager, bool addBlocker)
    : m_tapTileManager(tapTileManager), m_addBlocker(addBlocker) {}

void UpdateBlockerCommand::virtualStart() {
    if (m_addBlocker) {
        m_tapTileManager.addTouchBlocker();
    } else {
        m_tapTileManager.removeTouchBlocker();
    }
    complete();
}
