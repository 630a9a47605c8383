#pragma once

#include "commands/ActionCommand.h"

// The pause between the reels stopping and the win presentation: an action command over a delay
// whose length and cancellability come from the gameplay settings.
class DelayBeforeWinAnimationsCommand : public ActionCommand {
public:
    using ActionCommand::ActionCommand;
    ~DelayBeforeWinAnimationsCommand() override;
};
