#pragma once

#include "commands/Command.h"

class PopAndDropManager;

// One cascade step: the won tiles pop, the new ones drop, and the state container moves on.
class PopAndDropCommand : public Command {
public:
    explicit PopAndDropCommand(PopAndDropManager& popAndDropManager);
    ~PopAndDropCommand() override;

protected:
    void virtualStart() override;

private:
    PopAndDropManager& m_popAndDropManager;
};
