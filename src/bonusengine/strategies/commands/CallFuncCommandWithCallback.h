#pragma once

#include "bonusengine/strategies/commands/IBonusGameCommand.h"

// Hands its completion to a function, which completes the command when its own work is done.
class CallFuncCommandWithCallback : public IBonusGameCommand {
public:
    using Func = std::function<void(Callback done)>;

    explicit CallFuncCommandWithCallback(Func func);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    Func m_func;
};
