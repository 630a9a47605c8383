/*
 * Removes the screen touch listeners, then hides the meter views, and completes in the same call
 * without waiting for a callback.
 */
#include "commands/meters/MeterUIHideCommand.h"

#include "hud/meters/MeterUIManager.h"

MeterUIHideCommand::MeterUIHideCommand(MeterUIManager& meterUIManager) : m_meterUIManager(meterUIManager) {}

MeterUIHideCommand::~MeterUIHideCommand() = default;

void MeterUIHideCommand::virtualStart() {
    m_meterUIManager.removeScreenTouchEventListeners();
    m_meterUIManager.hideMeterUI();
    complete();
}
