#include "commands/Command.h"

#include <utility>

#include "engine/base/Assert.h"

const CommandConditionPredicate Command::m_trueConditionPredicate = [] { return true; };

namespace {

// The callback runs from a local copy: it may destroy the command, and with it the stored
// function object that would otherwise still be executing.
void fire(const CommandCompleteCallback& stored) {
    CommandCompleteCallback callback = stored;
    callback();
}

}  // namespace

Command::Command() : m_conditionPredicate(m_trueConditionPredicate) {}

Command::~Command() { m_isComplete = true; }

void Command::setCompleteCallback(CommandCompleteCallback callback) {
    GAME_ASSERT(!m_isComplete, "Setting a complete callback to a completed command");
    GAME_ASSERT(callback != nullptr, "Complete callback of a command is invalid");
    m_completeCallback = std::move(callback);
}

void Command::setProcessCondition(CommandConditionPredicate predicate) {
    GAME_ASSERT(predicate != nullptr, "Invalid condition predicate");
    m_conditionPredicate = std::move(predicate);
}

void Command::start() {
    GAME_ASSERT(!m_isStarted, "Command is already started");
    m_isStarted = true;
    if (m_conditionPredicate != nullptr && m_conditionPredicate()) {
        virtualStart();
        return;
    }
    // Skipped: the owner moves on as if the command had run; it is not marked complete.
    GAME_ASSERT(m_completeCallback != nullptr, "Complete callback of a command is not set");
    fire(m_completeCallback);
}

void Command::complete() {
    GAME_ASSERT(!m_isComplete, "Command::complete can be called only once");
    m_isComplete = true;
    GAME_ASSERT(m_completeCallback != nullptr, "Complete callback of a command is not set");
    fire(m_completeCallback);
}

void Command::cancel() {
    GAME_ASSERT(isCancellable(), "Calling cancel on a non-cancellable command");
    m_isCancellable = false;
    virtualCancel();
}

void Command::requestCancel() {}

void Command::virtualCancel() {}
