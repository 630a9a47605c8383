#pragma once

// One weighted unit of loading work run by a LoadingChain.
//
// A task that finishes inside process() leaves m_isTaskComplete true. A task that
// finishes later clears it (in its constructor or when its work starts) and sets it
// again on the main thread once the work is done; work that ends on another thread
// must hand its completion over with Scheduler::performFunctionInMainThread first.
class ILoadingTask {
public:
    explicit ILoadingTask(int weight) : m_taskWeight(weight) {}

    // The part of the weight already achieved by a task that is still running,
    // 0..getTaskWeight(). The chain reads it only while the task is incomplete.
    virtual int getCurrentWeight() { return m_taskWeight; }
    // Starts the task's work. Called once, on the main thread, when the task reaches
    // the front of the chain.
    virtual void process() = 0;

    int getTaskWeight() const { return m_taskWeight; }
    bool isTaskComplete() const { return m_isTaskComplete; }

protected:
    // Tasks are always owned through shared pointers made with their concrete type, which
    // destroy them as that type; deleting through this base is not allowed.
    ~ILoadingTask() = default;
    ILoadingTask(const ILoadingTask&) = default;
    ILoadingTask& operator=(const ILoadingTask&) = default;

    int m_taskWeight;
    bool m_isTaskComplete = true;
};
