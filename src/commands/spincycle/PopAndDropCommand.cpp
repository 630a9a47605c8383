/*
 * Runs a pop-and-drop through its manager and completes when the manager calls back. It may be
 * started only once a pop-and-drop has occurred, which the assert checks.
 */
#include "commands/spincycle/PopAndDropCommand.h"

#include "engine/base/Assert.h"
#include "levelassets/PopAndDropManager.h"

PopAndDropCommand::PopAndDropCommand(PopAndDropManager& popAndDropManager) : m_popAndDropManager(popAndDropManager) {}

PopAndDropCommand::~PopAndDropCommand() = default;

void PopAndDropCommand::virtualStart() {
    GAME_ASSERT(m_popAndDropManager.isPopAndDropOccurred(), "m_popAndDropManager.isPopAndDropOccurred()");
    m_popAndDropManager.popAndDrop([this] { complete(); });
}
