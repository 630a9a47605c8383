/*
 * Starts the sequence manager's animations and calls complete() straight after, passing no
 * callback, so nothing here learns when they end.
 */
#include "commands/features/TriggeredTileAnimationCommand.h"

#include "levelassets/TriggeredTileAnimationSequenceManager.h"

TriggeredTileAnimationCommand::TriggeredTileAnimationCommand(TriggeredTileAnimationSequenceManager& sequenceManager)
    : m_sequenceManager(sequenceManager) {}

TriggeredTileAnimationCommand::~TriggeredTileAnimationCommand() = default;

void TriggeredTileAnimationCommand::virtualStart() {
    m_sequenceManager.startAnimations();
    complete();
}
