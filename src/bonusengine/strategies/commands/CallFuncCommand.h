#pragma once

#include "bonusengine/strategies/commands/IBonusGameCommand.h"

// Calls a function and completes at once; never queued without one.
class CallFuncCommand : public IBonusGameCommand {
public:
    explicit CallFuncCommand(Callback func);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    Callback m_func;
};
