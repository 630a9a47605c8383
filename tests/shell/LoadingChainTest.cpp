#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/testing/EngineTest.h"
#include "shell/ILoadProgressDelegate.h"
#include "shell/ILoadingTask.h"
#include "shell/LoadingChain.h"

namespace {

// One call seen by a task or the delegate. Frame k is the k-th frame after execute()
// returned; 0 means "between frames" (inside execute(), reset() or test code).
struct Event {
    int frame;
    std::string what;
    float value = 0;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << "{" << e.frame << ", " << e.what << ", " << e.value << "}";
}

struct Recorder {
    std::vector<Event> events;
    uint64_t base = 0;
    std::thread::id mainThread = std::this_thread::get_id();
    bool offMainThreadCall = false;

    int frame() const { return static_cast<int>(engine::Director::getInstance()->getFrameCount() - base); }
    void note(const std::string& what, float value = 0) {
        if (std::this_thread::get_id() != mainThread) {
            offMainThreadCall = true;
        }
        events.push_back({frame(), what, value});
    }
};

class RecordingDelegate : public ILoadProgressDelegate {
public:
    explicit RecordingDelegate(Recorder& recorder) : m_recorder(recorder) {}
    void updateProgress(float percentage) override {
        m_recorder.note("progress", percentage);
        if (onProgress) {
            onProgress(percentage);
        }
    }
    void allTaskComplete() override {
        m_recorder.note("complete");
        if (onComplete) {
            onComplete();
        }
    }
    std::function<void(float)> onProgress;
    std::function<void()> onComplete;

private:
    Recorder& m_recorder;
};

// Finishes inside process() unless it has a script of current weights: then it stays
// incomplete, reports one scripted weight per frame, and finishes (on the main thread)
// once the last one was read.
class ScriptedTask : public ILoadingTask {
public:
    ScriptedTask(Recorder& recorder, std::string name, int weight, std::vector<int> progress = {})
        : ILoadingTask(weight), m_recorder(recorder), m_name(std::move(name)), m_progress(std::move(progress)) {}

    void process() override {
        m_recorder.note("process " + m_name);
        if (!m_progress.empty()) {
            m_isTaskComplete = false;
        }
    }
    int getCurrentWeight() override {
        int weight = m_progress.at(m_next++);
        if (m_next == m_progress.size()) {
            m_isTaskComplete = true;
        }
        return weight;
    }

private:
    Recorder& m_recorder;
    std::string m_name;
    std::vector<int> m_progress;
    size_t m_next = 0;
};

class LoadingChainTest : public engine::testing::EngineTest {
protected:
    std::shared_ptr<ScriptedTask> task(const std::string& name, int weight, std::vector<int> progress = {}) {
        return std::make_shared<ScriptedTask>(recorder, name, weight, std::move(progress));
    }
    void execute() {
        recorder.base = engine::Director::getInstance()->getFrameCount();
        chain->execute();
    }

    Recorder recorder;
    RecordingDelegate delegate{recorder};
    engine::RefPtr<LoadingChain> chain{LoadingChain::create(&delegate)};
};

struct TaskPlan {
    std::string name;
    int weight;
    std::vector<int> progress;
};

struct TimingCase {
    const char* title;
    std::vector<TaskPlan> tasks;
    std::vector<Event> expected;
};

TEST_F(LoadingChainTest, ReportsEachStepInItsFrame) {
    const TimingCase cases[] = {
        {"tasks finishing in process",
         {{"A", 3, {}}, {"B", 5, {}}, {"C", 2, {}}},
         {{1, "process A"},
          {2, "progress", 30},
          {2, "process B"},
          {3, "progress", 80},
          {3, "process C"},
          {4, "progress", 100},
          {4, "complete"}}},
        {"running task reports its current weight",
         {{"A", 6, {}}, {"B", 4, {1, 2, 3}}},
         {{1, "process A"},
          {2, "progress", 60},
          {2, "process B"},
          {3, "progress", 70},
          {4, "progress", 80},
          {5, "progress", 90},
          {6, "progress", 100},
          {6, "complete"}}},
        {"empty chain", {}, {{1, "complete"}}},
        {"single task", {{"A", 1, {}}}, {{1, "process A"}, {2, "progress", 100}, {2, "complete"}}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.title);
        recorder.events.clear();
        for (const TaskPlan& plan : c.tasks) {
            chain->addTask(task(plan.name, plan.weight, plan.progress));
        }
        execute();
        EXPECT_TRUE(recorder.events.empty()) << "nothing runs inside execute()";
        harness.step(10);
        EXPECT_EQ(recorder.events, c.expected);
        EXPECT_FALSE(chain->isRunning());
        EXPECT_EQ(chain->getTotalWeight(), 0);
        EXPECT_EQ(chain->getTaskCount(), 0u);
    }
}

TEST_F(LoadingChainTest, SecondExecuteWhileRunningKeepsOneStepPerFrame) {
    chain->addTask(task("A", 3));
    chain->addTask(task("B", 5));
    execute();
    chain->execute();
    harness.step(1);
    chain->addTask(task("C", 2));
    chain->execute();
    harness.step(10);
    const std::vector<Event> expected = {{1, "process A"}, {2, "progress", 30}, {2, "process B"},
                                         {3, "progress", 80}, {3, "process C"}, {4, "progress", 100},
                                         {4, "complete"}};
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(LoadingChainTest, AbortStopsSilentlyAndTheNextRunStartsFromZero) {
    chain->addTask(task("A", 3));
    chain->addTask(task("B", 5));
    chain->addTask(task("C", 2));
    execute();
    harness.step(2);
    ASSERT_EQ(recorder.events.size(), 3u);
    chain->abort();
    harness.step(5);
    EXPECT_EQ(recorder.events.size(), 3u) << "no report and no completion after abort()";
    EXPECT_FALSE(chain->isRunning());
    EXPECT_EQ(chain->getTaskCount(), 0u);

    recorder.events.clear();
    chain->addTask(task("D", 4));
    EXPECT_EQ(chain->getTotalWeight(), 4);
    execute();
    harness.step(5);
    const std::vector<Event> expected = {{1, "process D"}, {2, "progress", 100}, {2, "complete"}};
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(LoadingChainTest, ResetReportsCompletionOnceAndStops) {
    chain->addTask(task("A", 3));
    chain->addTask(task("B", 5));
    execute();
    harness.step(1);
    chain->reset();
    harness.step(5);
    const std::vector<Event> expected = {{1, "process A"}, {1, "complete"}};
    EXPECT_EQ(recorder.events, expected);
    EXPECT_FALSE(chain->isRunning());
}

TEST_F(LoadingChainTest, CompletionMayRefillAndRunTheSameChainAgain) {
    int runs = 0;
    delegate.onComplete = [&] {
        if (++runs == 1) {
            chain->addTask(task("B", 1));
            chain->addTask(task("C", 1));
            chain->execute();
        }
    };
    chain->addTask(task("A", 3));
    execute();
    harness.step(10);
    // 50 after B proves that the second run counts its totals from zero.
    const std::vector<Event> expected = {{1, "process A"}, {2, "progress", 100}, {2, "complete"},
                                         {3, "process B"}, {4, "progress", 50},  {4, "process C"},
                                         {5, "progress", 100}, {5, "complete"}};
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(LoadingChainTest, DelegateStoppingTheChainInsideAReportEndsTheStep) {
    struct Case {
        const char* title;
        bool reset;
        std::vector<Event> expected;
    };
    const Case cases[] = {
        {"abort", false, {{1, "process A"}, {2, "progress", 30}}},
        {"reset", true, {{1, "process A"}, {2, "progress", 30}, {2, "complete"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        recorder.events.clear();
        delegate.onProgress = [&](float) { c.reset ? chain->reset() : chain->abort(); };
        chain->addTask(task("A", 3));
        chain->addTask(task("B", 7));
        execute();
        harness.step(5);
        EXPECT_EQ(recorder.events, c.expected);
        EXPECT_EQ(chain->getTaskCount(), 0u);
        delegate.onProgress = nullptr;
    }
}

TEST_F(LoadingChainTest, DestroyingARunningChainLeavesNothingScheduled) {
    std::weak_ptr<ScriptedTask> pending;
    {
        auto b = task("B", 5);
        pending = b;
        chain->addTask(task("A", 3));
        chain->addTask(std::move(b));
    }
    execute();
    harness.step(1);
    chain.reset();  // the last reference: the chain is destroyed here
    EXPECT_TRUE(pending.expired());
    harness.step(5);
    const std::vector<Event> expected = {{1, "process A"}};
    EXPECT_EQ(recorder.events, expected);
}

// Does its work on a thread of its own and hands the completion to the main thread.
class ThreadedTask : public ILoadingTask {
public:
    ThreadedTask(Recorder& recorder, std::shared_future<void> release) : ILoadingTask(2), m_recorder(recorder),
                                                                         m_release(std::move(release)) {
        m_isTaskComplete = false;
    }
    ~ThreadedTask() { join(); }

    void process() override {
        m_recorder.note("process");
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        m_worker = std::thread([this, scheduler] {
            m_release.wait();
            scheduler->performFunctionInMainThread([this] {
                m_recorder.note("finished");
                m_isTaskComplete = true;
            });
        });
    }
    int getCurrentWeight() override { return 1; }
    void join() {
        if (m_worker.joinable()) {
            m_worker.join();
        }
    }

private:
    Recorder& m_recorder;
    std::shared_future<void> m_release;
    std::thread m_worker;
};

TEST_F(LoadingChainTest, CompletionFromAnotherThreadIsReportedByTheNextFrame) {
    std::promise<void> release;
    auto threaded = std::make_shared<ThreadedTask>(recorder, release.get_future().share());
    ThreadedTask* worker = threaded.get();
    chain->addTask(std::move(threaded));
    execute();
    harness.step(2);
    release.set_value();
    worker->join();  // the completion is posted, not yet run
    EXPECT_EQ(recorder.events.size(), 2u);
    harness.step(3);
    const std::vector<Event> expected = {
        {1, "process"}, {2, "progress", 50}, {3, "finished"}, {3, "progress", 100}, {3, "complete"}};
    EXPECT_EQ(recorder.events, expected);
    EXPECT_FALSE(recorder.offMainThreadCall);
}

TEST_F(LoadingChainTest, PercentageOutsideTheRangeBreaksTheContract) {
    struct Case {
        const char* title;
        std::vector<TaskPlan> tasks;
    };
    const Case cases[] = {
        {"current weight above the weight", {{"A", 4, {5}}}},
        {"negative current weight", {{"A", 4, {-1}}}},
        {"all weights zero", {{"A", 0, {}}, {"B", 0, {}}}},
        {"zero total with progress", {{"A", 0, {1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        recorder.events.clear();
        engine::RefPtr<LoadingChain> local{LoadingChain::create(&delegate)};
        for (const TaskPlan& plan : c.tasks) {
            local->addTask(task(plan.name, plan.weight, plan.progress));
        }
        local->processNextLoadingTask(0);  // starts the first task
        try {
            local->processNextLoadingTask(0);
            ADD_FAILURE() << "expected a contract violation";
        } catch (const engine::ContractViolation& violation) {
            EXPECT_STREQ(violation.what(), "Value of percentage must be between 0 and 100");
        }
        for (const Event& e : recorder.events) {
            EXPECT_NE(e.what, "progress") << "a bad percentage is never reported";
        }
    }
}

}  // namespace
