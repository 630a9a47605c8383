/*
 * Ends the tap sequence with one direct call to the manager and completes within the same start.
 */
#include "hud/taptile/CompleteTapTileSequenceCommand.h"

#include "hud/taptile/TapTileManager.h"

CompleteTapTileSequenceCommand::CompleteTapTileSequenceCommand(TapTileManager& tapTileManager)
    : m_tapTileManager(tapTileManager) {
    setName("CompleteTapTileSequenceCommand");
}

void CompleteTapTileSequenceCommand::virtualStart() {
    m_tapTileManager.completeTappedTileSequence();
    complete();
}
