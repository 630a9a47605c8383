#pragma once

#include "commands/Command.h"
#include "commands/DelayedCall.h"
#include "commands/ListenerRegistration.h"
#include "engine/base/RefPtr.h"

class MeterUIManager;

namespace engine {
class Node;
}

// Gives the player two seconds after a spin to press an active meter button before the queue
// goes on; a press ends the wait at once. Without an active button it completes at once. It is
// cancellable: the game scene cancels its queue when it handles the press.
class MeterButtonTouchTimeoutCommand : public Command {
public:
    static constexpr float kTimeoutSeconds = 2.0f;

    // The node that runs the timeout (the HUD layer); must not be null.
    MeterButtonTouchTimeoutCommand(MeterUIManager& meterUIManager, engine::Node* actionTarget);
    ~MeterButtonTouchTimeoutCommand() override;

    void addMeterActivateButtonTouchListener();
    void addTimeoutForMeterButtonTouch();
    void sequenceCompleted();
    // Stops the timeout and the listener without completing.
    void reset();
    void removeMeterActivateButtonTouchListener();

protected:
    void virtualStart() override;
    void virtualCancel() override;

private:
    void onMeterActivateButtonPressed();

    MeterUIManager& m_meterUIManager;
    engine::RefPtr<engine::Node> m_actionTarget;
    ListenerRegistration m_buttonListener;
    DelayedCall m_timeout;
};
