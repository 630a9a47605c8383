#pragma once

#include <functional>
#include <string>

using CommandConditionPredicate = std::function<bool()>;
using CommandCompleteCallback = std::function<void()>;

// One unit of sequenced work: an animation, a popup, a delay. A command starts once and ends
// once, in one of three ways: it completes (its completion callback fires), its start condition
// is false when it starts (the callback fires at once, without the command's work), or it is
// cancelled (no callback at all).
//
// The completion callback may drop the last reference to the command, so a command touches
// nothing of its own state once it has called `complete()` (or fired the callback from `start`).
// Commands live in shared pointers; callbacks refer to their queue or parent by plain pointer.
// Main thread only.
class Command {
public:
    static const CommandConditionPredicate m_trueConditionPredicate;

    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Replaces any earlier callback; the command must not have completed.
    void setCompleteCallback(CommandCompleteCallback callback);
    // The start condition, evaluated when the command starts. Taken by value: a condition may
    // hold a copy of what it asks about, which a temporary hands over without another copy.
    void setProcessCondition(CommandConditionPredicate predicate);

    void start();

    // Stops the command's work without completing it; only for a cancellable command.
    virtual void cancel();
    // What a queue sends to a command that it cannot cancel; commands that own inner work pass
    // it on.
    virtual void requestCancel();

    virtual ~Command();

    bool isCancellable() const { return m_isCancellable; }
    void setCancellable(bool isCancellable) { m_isCancellable = isCancellable; }
    bool isStarted() const { return m_isStarted; }
    bool isComplete() const { return m_isComplete; }

    // Diagnostics only; nothing reads it to decide anything.
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

protected:
    Command();

    // The command's own work.
    virtual void virtualStart() = 0;
    virtual void virtualCancel();

    // Ends the command and fires its callback; at most once. The last thing a command does.
    void complete();

private:
    std::string m_name;
    bool m_isStarted = false;
    bool m_isComplete = false;
    bool m_isCancellable = false;
    CommandConditionPredicate m_conditionPredicate;
    CommandCompleteCallback m_completeCallback;
};
