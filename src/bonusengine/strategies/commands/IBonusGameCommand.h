#pragma once

#include <functional>
#include <memory>
#include <string>

// One step of a bonus round after a pick (apply a box, a jackpot, a delay, a hint popup, an end
// screen): it may refuse to run, runs once and reports its end through the completion callback
// the round's queue sets. Commands live in shared pointers, so that the callbacks they hand to
// actions, timelines and popups hold them only weakly: once the round drops or cancels a command,
// a late callback does nothing.
class IBonusGameCommand : public std::enable_shared_from_this<IBonusGameCommand> {
public:
    using Callback = std::function<void()>;

    explicit IBonusGameCommand(std::string name);
    virtual ~IBonusGameCommand() = default;
    IBonusGameCommand(const IBonusGameCommand&) = delete;
    IBonusGameCommand& operator=(const IBonusGameCommand&) = delete;

    virtual bool checkExecutionCondition() const = 0;
    // Runs the command when its condition holds; otherwise it completes at once.
    void execute();
    // The round is going away: the command never completes, and what it started ends quietly.
    void cancel();

    void setCompletionCallback(Callback callback) { m_completionCallback = std::move(callback); }
    const std::string& getName() const { return m_name; }
    bool isCancelled() const { return m_cancelled; }

    // `action` wrapped so that it runs only while this command is alive and not cancelled.
    Callback guard(Callback action);

protected:
    virtual void executeImpl() = 0;
    // Undoes what a running command must not leave behind (paused sounds); nothing by default.
    virtual void onCancelled() {}
    // Reports the end once; nothing after a cancel.
    void finish();
    // The completion as a callback for others to call: guarded, and once.
    Callback doneCallback();

private:
    Callback m_completionCallback;
    std::string m_name;
    bool m_cancelled = false;
    bool m_finished = false;
};
