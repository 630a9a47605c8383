#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/base/Ref.h"

class ILoadingTask;
class ILoadProgressDelegate;

// Runs weighted loading tasks one after another, at most one step per frame, and reports
// the overall percentage to its delegate.
//
// Reference counted so that the engine's scheduler can call its per-frame step with the
// chain as target. Main thread only.
class LoadingChain : public engine::Ref {
public:
    // The delegate is not owned and must outlive the chain's runs.
    static LoadingChain* create(ILoadProgressDelegate* delegate);

    // Adds the task's full weight to the total and queues it at the back.
    void addTask(std::shared_ptr<ILoadingTask> task);
    // Registers the per-frame step; the first task starts in the next frame. On a chain
    // that is already running this does nothing: tasks added meanwhile join the running
    // pass, and the chain keeps one step per frame.
    void execute();
    // One step of the chain; dt is not used.
    void processNextLoadingTask(float dt);
    // Stops, drops every task, clears the totals, then reports allTaskComplete().
    void reset();
    // The same as reset() without telling the delegate: cancels the loading silently.
    void abort();

    bool isRunning() const { return m_isRunning; }
    bool isStarted() const { return m_isStarted; }
    int getTotalWeight() const { return m_totalWeight; }
    int getCompletedWeight() const { return m_completedWeight; }
    size_t getTaskCount() const { return m_taskQueue.size(); }

protected:
    LoadingChain();
    ~LoadingChain() override;
    bool init(ILoadProgressDelegate* delegate);

private:
    template <class T, class... A>
    friend T* engine::createObject(A&&... args);

    void updatePercentage(int64_t weight);
    // Unregisters the step and clears the queue and totals, without telling anyone.
    void stop();

    std::deque<std::shared_ptr<ILoadingTask>> m_taskQueue;
    ILoadProgressDelegate* m_progressDelegate = nullptr;
    int m_totalWeight = 0;
    int m_completedWeight = 0;
    bool m_isStarted = false;
    bool m_isRunning = false;
    // Bumped by every stop, so that a step notices when a delegate or task call
    // reset, aborted or restarted the chain under it.
    uint64_t m_runGeneration = 0;
};
