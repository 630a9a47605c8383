#include "shell/PopUpQue.h"

#include <utility>

#include "engine/base/Log.h"
#include "shell/PopUpTask.h"

PopUpQue::PopUpQue() : m_liveness(std::make_shared<PopUpQue*>(this)) {}

PopUpQue::~PopUpQue() {
    m_liveness.reset();
    for (const std::shared_ptr<PopUpTask>& task : m_tasks) {
        task->invalidateCallback();
    }
}

void PopUpQue::bindCompletionCallback(const std::shared_ptr<PopUpTask>& task) {
    // Each callback names its own task, so that a report from a task that is no longer the
    // running front (a repeated report, or one from a task removed earlier) cannot end
    // whichever task happens to be at the front now.
    task->m_completionCallback = [queue = std::weak_ptr<PopUpQue*>(m_liveness),
                                  reporter = std::weak_ptr<PopUpTask>(task)]() {
        // The queue may destroy the task, and with it this callable, during the call:
        // work on local copies only.
        std::weak_ptr<PopUpTask> self = reporter;
        if (std::shared_ptr<PopUpQue*> alive = queue.lock()) {
            PopUpQue* owner = *alive;
            alive.reset();
            owner->onTaskReported(self);
        }
    };
}

void PopUpQue::onTaskReported(const std::weak_ptr<PopUpTask>& reporter) {
    if (!m_isTaskRunning || m_tasks.empty()) {
        return;
    }
    const std::shared_ptr<PopUpTask>& front = m_tasks.front();
    const bool isFront = !reporter.owner_before(front) && !front.owner_before(reporter);
    if (!isFront) {
        return;
    }
    taskCompletionCB();
}

void PopUpQue::addTask(std::shared_ptr<PopUpTask> task) {
    if (!task) {
        engine::log(engine::LogLevel::Warn, "PopUpQue", "addTask: null task ignored");
        return;
    }
    bindCompletionCallback(task);
    m_tasks.push_back(std::move(task));
    if (m_tasks.size() == 1) {
        startFront();
    }
}

void PopUpQue::addImmediateTask(std::shared_ptr<PopUpTask> task) {
    if (!task) {
        engine::log(engine::LogLevel::Warn, "PopUpQue", "addImmediateTask: null task ignored");
        return;
    }
    bindCompletionCallback(task);
    if (m_tasks.empty()) {
        addTask(std::move(task));
    } else if (m_isTaskRunning) {
        m_tasks.insert(m_tasks.begin() + 1, std::move(task));
    } else {
        m_tasks.insert(m_tasks.begin(), std::move(task));
        startFront();
    }
}

void PopUpQue::taskCompletionCB() {
    m_isTaskRunning = false;
    if (!m_tasks.empty()) {
        // Take the task out before it dies, so that its destructor finds the queue whole.
        std::shared_ptr<PopUpTask> finished = std::move(m_tasks.front());
        m_tasks.erase(m_tasks.begin());
        if (m_taskObserver) {
            m_taskObserver(*finished, false);
        }
        finished.reset();
    }
    // A task's destructor may have queued and started a task already.
    if (!m_tasks.empty() && !m_isTaskRunning) {
        startFront();
    }
}

void PopUpQue::clearAllTasks() {
    for (const std::shared_ptr<PopUpTask>& task : m_tasks) {
        task->invalidateCallback();
    }
    std::vector<std::shared_ptr<PopUpTask>> dropped;
    dropped.swap(m_tasks);
    while (!dropped.empty()) {
        std::shared_ptr<PopUpTask> task = std::move(dropped.back());
        dropped.pop_back();
        task.reset();
    }
}

void PopUpQue::startFront() {
    m_isTaskRunning = true;
    // Held for the call: a task that completes inside process() is removed from the queue
    // there, and stays alive until its process() has returned.
    std::shared_ptr<PopUpTask> task = m_tasks.front();
    if (m_taskObserver) {
        m_taskObserver(*task, true);
    }
    task->process();
}
