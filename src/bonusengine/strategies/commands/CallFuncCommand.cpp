/*
 * Wraps a plain function as a command that finishes as soon as the function returns.
 */
#include "bonusengine/strategies/commands/CallFuncCommand.h"

CallFuncCommand::CallFuncCommand(Callback func) : IBonusGameCommand("CallFuncCommand"), m_func(std::move(func)) {}

bool CallFuncCommand::checkExecutionCondition() const {
    return static_cast<bool>(m_func);
}

void CallFuncCommand::executeImpl() {
    // The function may drop the last outside reference to this command; `keep` holds it alive
    // until finish() has run.
    const std::shared_ptr<IBonusGameCommand> keep = shared_from_this();
    m_func();
    finish();
}
