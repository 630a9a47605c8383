/*
 * Wraps an asynchronous function as a command: executeImpl returns without finishing, so the
 * command stays open until the function calls the completion it was given.
 */
#include "bonusengine/strategies/commands/CallFuncCommandWithCallback.h"

CallFuncCommandWithCallback::CallFuncCommandWithCallback(Func func)
    : IBonusGameCommand("CallFuncCommandWithCallback"), m_func(std::move(func)) {}

bool CallFuncCommandWithCallback::checkExecutionCondition() const {
    return static_cast<bool>(m_func);
}

void CallFuncCommandWithCallback::executeImpl() {
    m_func(doneCallback());
}
