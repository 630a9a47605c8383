#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class PopUpTask;

// Shows the app's own popups one at a time: the front task runs, the next one starts when
// it reports completion. The queue knows nothing about popups themselves.
//
// Main thread only. Not copied or moved: tasks' completion callbacks refer to this object.
class PopUpQue {
public:
    PopUpQue();
    ~PopUpQue();
    PopUpQue(const PopUpQue&) = delete;
    PopUpQue& operator=(const PopUpQue&) = delete;

    // Queues the task at the back; on an empty queue it starts before this returns.
    void addTask(std::shared_ptr<PopUpTask> task);
    // Queues the task to run next: directly behind a running task, or started at once
    // when nothing runs.
    void addImmediateTask(std::shared_ptr<PopUpTask> task);
    // Ends the front task and starts the next. Tasks reach it through their completion
    // callback, which only passes on a report from the running front task.
    void taskCompletionCB();
    // Silences and drops every task. A task that was running keeps its popup on screen;
    // its later report changes nothing.
    void clearAllTasks();

    // Told of each task as it starts and as it leaves the queue finished (a cleared task is not
    // finished); the host traces the queue with it. Empty: nobody is told.
    using TaskObserver = std::function<void(const PopUpTask& task, bool started)>;
    void setTaskObserver(TaskObserver observer) { m_taskObserver = std::move(observer); }

    bool isTaskRunning() const { return m_isTaskRunning; }
    size_t getTaskCount() const { return m_tasks.size(); }
    bool isEmpty() const { return m_tasks.empty(); }

private:
    void bindCompletionCallback(const std::shared_ptr<PopUpTask>& task);
    void onTaskReported(const std::weak_ptr<PopUpTask>& reporter);
    void startFront();

    std::vector<std::shared_ptr<PopUpTask>> m_tasks;
    bool m_isTaskRunning = false;
    // Expires with the queue, so that a report from a task that outlived it is dropped.
    std::shared_ptr<PopUpQue*> m_liveness;
    TaskObserver m_taskObserver;
};
