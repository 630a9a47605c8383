#pragma once

#include <functional>
#include <memory>
#include <utility>

class PopUpQue;

// A unit of the popup queue: shows one popup, several in a row, or nothing, and reports
// when it is done. Tasks are always created as shared objects and handed to the queue,
// which as a rule becomes their only owner.
class PopUpTask : public std::enable_shared_from_this<PopUpTask> {
public:
    PopUpTask() = default;
    PopUpTask(const PopUpTask&) = delete;
    PopUpTask& operator=(const PopUpTask&) = delete;

    // Starts the task. The base does nothing.
    virtual void process() {}
    virtual ~PopUpTask();

    // Silences the task: a later completion report reaches nobody.
    void invalidateCallback();
    bool hasCompletionCallback() const { return static_cast<bool>(m_completionCallback); }
    bool hasReportedCompletion() const { return m_hasReportedCompletion; }

protected:
    // Reports that the task is finished. The queue usually destroys the task inside this
    // call, so it must be the task's very last act; it calls a copy of the callback, so
    // the running callable survives the task.
    void notifyCompletion();
    // The same, acting on the first call only: a popup or handler that answers twice does
    // not end the task behind this one.
    void notifyCompletionOnce();

    // Wraps a popup or handler callback so that it runs only while this task is alive; a
    // call arriving after the task was cleared and destroyed does nothing. The task is
    // kept alive for the duration of the call, so the wrapped code may report completion
    // and keep using members until it returns. Only meaningful on a task owned by a
    // shared pointer.
    template <class F>
    auto guardCallback(F&& callback) {
        return [weak = weak_from_this(), callback = std::forward<F>(callback)](auto&&... args) mutable -> void {
            if (std::shared_ptr<PopUpTask> alive = weak.lock()) {
                callback(std::forward<decltype(args)>(args)...);
            }
        };
    }

    // Set by the queue when the task is added; empty before that and after a clear.
    std::function<void()> m_completionCallback;
    bool m_hasReportedCompletion = false;

private:
    friend class PopUpQue;
};
