#pragma once

#include <vector>

#include "commands/Command.h"
#include "commands/ListenerRegistration.h"

class MeterUIManager;

// Holds the queue until one meter's activation starts (after the player pressed its button).
// With no meter view at all it completes at once, as nothing could start.
class MeterActivationListenerCommand : public Command {
public:

    explicit MeterActivationListenerCommand(MeterUIManager& meterUIManager);
    ~MeterActivationListenerCommand() override;

    void addMeterActivationListener();
    void removeMeterActivationListener();

protected:
    void virtualStart() override;

private:
    MeterUIManager& m_meterUIManager;
    std::vector<ListenerRegistration> m_activationListeners;
};
