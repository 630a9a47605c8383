#pragma once

#include "commands/Command.h"

class TriggeredTileAnimationSequenceManager;

// Starts the highlighting of the tiles that triggered a feature and completes at once; the
// highlighting goes on while the queue continues.
class TriggeredTileAnimationCommand : public Command {
public:
    explicit TriggeredTileAnimationCommand(TriggeredTileAnimationSequenceManager& sequenceManager);
    ~TriggeredTileAnimationCommand() override;

protected:
    void virtualStart() override;

private:
    TriggeredTileAnimationSequenceManager& m_sequenceManager;
};
