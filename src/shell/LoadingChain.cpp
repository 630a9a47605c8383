#include "shell/LoadingChain.h"

#include <limits>
#include <utility>

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"
#include "shell/ILoadProgressDelegate.h"
#include "shell/ILoadingTask.h"

LoadingChain* LoadingChain::create(ILoadProgressDelegate* delegate) {
    return engine::createObject<LoadingChain>(delegate);
}

LoadingChain::LoadingChain() = default;

LoadingChain::~LoadingChain() {
    // A chain destroyed mid-run must not leave its step behind for the scheduler.
    if (m_isRunning && engine::Director::hasInstance()) {
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    }
}

bool LoadingChain::init(ILoadProgressDelegate* delegate) {
    m_progressDelegate = delegate;
    return true;
}

void LoadingChain::addTask(std::shared_ptr<ILoadingTask> task) {
    if (!task) {
        engine::log(engine::LogLevel::Warn, "LoadingChain", "addTask: null task ignored");
        return;
    }
    m_totalWeight += task->getTaskWeight();
    m_taskQueue.push_back(std::move(task));
}

void LoadingChain::execute() {
    if (m_isRunning) {
        return;
    }
    m_isRunning = true;
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        [this](float dt) { processNextLoadingTask(dt); }, this, 0, false);
}

void LoadingChain::processNextLoadingTask(float /*dt*/) {
    // The delegate may release its chain from inside a report.
    engine::RefPtr<LoadingChain> self(this);
    if (m_taskQueue.empty()) {
        reset();
        return;
    }
    std::shared_ptr<ILoadingTask> front = m_taskQueue.front();
    if (!m_isStarted) {
        m_isStarted = true;
        front->process();
        return;
    }
    const uint64_t generation = m_runGeneration;
    if (!front->isTaskComplete()) {
        updatePercentage(int64_t{m_completedWeight} + front->getCurrentWeight());
        return;
    }
    m_completedWeight += front->getTaskWeight();
    updatePercentage(m_completedWeight);
    if (generation != m_runGeneration) {
        // Reset, aborted or restarted from inside the report: that run is gone.
        return;
    }
    m_taskQueue.pop_front();
    if (!m_taskQueue.empty()) {
        // Hold the next task too: its process() may abort the chain.
        std::shared_ptr<ILoadingTask> next = m_taskQueue.front();
        next->process();
    } else {
        reset();
    }
}

void LoadingChain::updatePercentage(int64_t weight) {
    // A chain whose weights add up to 0 has no percentage at all; it fails the check below.
    const float percentage =
        m_totalWeight == 0
            ? std::numeric_limits<float>::quiet_NaN()
            : static_cast<float>(static_cast<float>(weight) * 100.0 / static_cast<float>(m_totalWeight));
    GAME_ASSERT((percentage >= 0 && percentage <= 100), "Value of percentage must be between 0 and 100");
    if (m_progressDelegate != nullptr) {
        m_progressDelegate->updateProgress(percentage);
    }
}

void LoadingChain::reset() {
    stop();
    if (m_progressDelegate != nullptr) {
        m_progressDelegate->allTaskComplete();
    }
}

void LoadingChain::abort() {
    stop();
}

void LoadingChain::stop() {
    if (m_isRunning) {
        m_isRunning = false;
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    }
    ++m_runGeneration;
    // Move the tasks out first: a task's destructor then sees an empty, consistent chain.
    std::deque<std::shared_ptr<ILoadingTask>> dropped;
    dropped.swap(m_taskQueue);
    m_totalWeight = 0;
    m_completedWeight = 0;
    m_isStarted = false;
    dropped.clear();
}
