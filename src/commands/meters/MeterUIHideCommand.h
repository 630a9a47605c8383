#pragma once

#include "commands/Command.h"

class MeterUIManager;

// Hides every meter view and stops listening for touches around them before a new game mode
// starts; completes at once.
class MeterUIHideCommand : public Command {
public:
    explicit MeterUIHideCommand(MeterUIManager& meterUIManager);
    ~MeterUIHideCommand() override;

protected:
    void virtualStart() override;

private:
    MeterUIManager& m_meterUIManager;
};
