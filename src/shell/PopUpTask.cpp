/*
 * Completion reports go through one stored callback, which is empty while nobody listens.
 */
#include "shell/PopUpTask.h"

PopUpTask::~PopUpTask() = default;

void PopUpTask::invalidateCallback() { m_completionCallback = nullptr; }

void PopUpTask::notifyCompletion() {
    if (!m_completionCallback) {
        return;
    }
    std::function<void()> callback = m_completionCallback;
    callback();
}

void PopUpTask::notifyCompletionOnce() {
    if (m_hasReportedCompletion) {
        return;
    }
    // Set before reporting, because the report may destroy this task.
    m_hasReportedCompletion = true;
    notifyCompletion();
}
