#pragma once

#include <functional>

#include "commands/Command.h"
#include "rewards/MegaFreeSpinsPopup.h"

class ExternalTriggerManager;

// Offers the free spins of the waiting external trigger (a gift from the lobby) and completes
// with the player's answer: accepted, the callback opens the trigger's level; declined, the
// trigger is dropped. Its queue relies on a trigger waiting when it starts.
class ExternalTriggerCommand : public Command {
public:
    using AcceptedCallback = std::function<void(int levelIndex)>;

    ExternalTriggerCommand(ExternalTriggerManager& externalTriggerManager, const AcceptedCallback& acceptedCallback);
    ~ExternalTriggerCommand() override;

    // The waiting trigger's fixed free-spin count and level, never incentivised.
    MegaFreeSpinsPopup::PopupData getUnhandledTriggerPopupData() const;

protected:
    void virtualStart() override;

private:
    ExternalTriggerManager& m_externalTriggerManager;
    AcceptedCallback m_acceptedCallback;
};
