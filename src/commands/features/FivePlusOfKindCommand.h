#pragma once

#include "commands/Command.h"

class GameOutcomeStorage;

// The five-or-more-of-a-kind celebration on the popup layer; completes when it has ended, inside
// `start` when the spin had none.
class FivePlusOfKindCommand : public Command {
public:
    explicit FivePlusOfKindCommand(const GameOutcomeStorage& gameOutcomeStorage);
    ~FivePlusOfKindCommand() override;

protected:
    void virtualStart() override;

private:
    const GameOutcomeStorage& m_gameOutcomeStorage;
};
