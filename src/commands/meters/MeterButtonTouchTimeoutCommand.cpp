/*
 * Races a button-press listener against a timer. Starting arms both, and whichever fires first
 * goes through reset, which disarms the other, and then completes the command. Cancelling uses the
 * same reset but does not complete.
 */
#include "commands/meters/MeterButtonTouchTimeoutCommand.h"

#include <memory>

#include "engine/base/Assert.h"
#include "engine/scene/Node.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIImpl.h"
#include "hud/meters/MeterUIManager.h"

MeterButtonTouchTimeoutCommand::MeterButtonTouchTimeoutCommand(MeterUIManager& meterUIManager,
                                                               engine::Node* actionTarget)
    : m_meterUIManager(meterUIManager), m_actionTarget(actionTarget) {
    GAME_ASSERT(m_actionTarget.get() != nullptr, "m_actionTarget shouldn't be null");
    setCancellable(true);
}

MeterButtonTouchTimeoutCommand::~MeterButtonTouchTimeoutCommand() = default;

void MeterButtonTouchTimeoutCommand::virtualStart() {
    const MeterUIManager::MeterUIs& meterUIs = m_meterUIManager.getMeterUIs();
    // Only the front view is asked about its button. The empty check has to come first, since
    // front() on an empty container is undefined.
    if (meterUIs.empty() || !meterUIs.front()->isMeterButtonActive()) {
        complete();
        return;
    }
    addMeterActivateButtonTouchListener();
    addTimeoutForMeterButtonTouch();
}

void MeterButtonTouchTimeoutCommand::virtualCancel() { reset(); }

void MeterButtonTouchTimeoutCommand::addMeterActivateButtonTouchListener() {
    m_buttonListener = ListenerRegistration::addCustomEventListener(
        MeterUIImpl::kAnyActivateButtonPressedEvent, [this](engine::CustomEvent*) { onMeterActivateButtonPressed(); });
}

void MeterButtonTouchTimeoutCommand::addTimeoutForMeterButtonTouch() {
    m_timeout.run(m_actionTarget.get(), kTimeoutSeconds, [this] { sequenceCompleted(); });
}

void MeterButtonTouchTimeoutCommand::onMeterActivateButtonPressed() {
    // Disarm before completing: the timer could otherwise still fire and complete the command a
    // second time.
    reset();
    complete();
}

void MeterButtonTouchTimeoutCommand::sequenceCompleted() {
    // Same order as for a press: the listener has to be gone before complete(), so that a late
    // press finds nothing to call.
    reset();
    complete();
}

void MeterButtonTouchTimeoutCommand::reset() {
    m_timeout.stop();
    removeMeterActivateButtonTouchListener();
}

void MeterButtonTouchTimeoutCommand::removeMeterActivateButtonTouchListener() { m_buttonListener.remove(); }
