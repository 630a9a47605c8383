/*
 * Registers one listener per meter view and completes on the first activation event from any of
 * them. That event removes all the listeners before the queue goes on, so later activations do not
 * reach this command.
 */
#include "commands/meters/MeterActivationListenerCommand.h"

#include <memory>

#include "hud/meters/MeterEventNameProvider.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIImpl.h"
#include "hud/meters/MeterUIManager.h"
#include "level/data/Meter.h"

MeterActivationListenerCommand::MeterActivationListenerCommand(MeterUIManager& meterUIManager)
    : m_meterUIManager(meterUIManager) {}

MeterActivationListenerCommand::~MeterActivationListenerCommand() = default;

void MeterActivationListenerCommand::virtualStart() {
    // Without a meter view no listener would be registered, and the command would wait forever.
    if (m_meterUIManager.getMeterUIs().empty()) {
        complete();
        return;
    }
    addMeterActivationListener();
}

void MeterActivationListenerCommand::addMeterActivationListener() {
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIManager.getMeterUIs()) {
        // The event name combines the meter's name with the activation event, so each listener
        // hears its own meter. The stored registrations keep the listeners in place until they are
        // cleared.
        m_activationListeners.push_back(ListenerRegistration::addCustomEventListener(
            MeterEventNameProvider::getMeterEventName(meterUI->getMeter().getName(),
                                                      MeterUIImpl::kActivationStartedEvent),
            [this](engine::CustomEvent*) {
                // A second activation in the same dispatch finds the command already ended.
                removeMeterActivationListener();
                complete();
            }));
    }
}

void MeterActivationListenerCommand::removeMeterActivationListener() { m_activationListeners.clear(); }
