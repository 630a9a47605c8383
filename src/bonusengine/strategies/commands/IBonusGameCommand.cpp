/*
 * Carries the shared life cycle of a command: execute() leads either to executeImpl() or straight
 * to finish(), and whichever of finish() and cancel() comes first blocks the other.
 */
#include "bonusengine/strategies/commands/IBonusGameCommand.h"

IBonusGameCommand::IBonusGameCommand(std::string name) : m_name(std::move(name)) {}

void IBonusGameCommand::execute() {
    if (checkExecutionCondition()) {
        executeImpl();
    } else {
        finish();
    }
}

void IBonusGameCommand::cancel() {
    if (m_cancelled || m_finished) return;
    m_cancelled = true;
    onCancelled();
}

IBonusGameCommand::Callback IBonusGameCommand::guard(Callback action) {
    // weak_from_this() is empty until a shared_ptr owns the command, so a guard made in a
    // constructor would never run its action.
    std::weak_ptr<IBonusGameCommand> weak = weak_from_this();
    return [weak, action = std::move(action)] {
        const std::shared_ptr<IBonusGameCommand> self = weak.lock();
        if (self && !self->m_cancelled && action) action();
    };
}

void IBonusGameCommand::finish() {
    if (m_finished || m_cancelled) return;
    m_finished = true;
    // The queue drops this command on completion: stay alive to the end of the call.
    const std::shared_ptr<IBonusGameCommand> keep = weak_from_this().lock();
    if (m_completionCallback) m_completionCallback();
}

IBonusGameCommand::Callback IBonusGameCommand::doneCallback() {
    return guard([this] { finish(); });
}
