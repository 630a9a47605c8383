#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/PopUpQue.h"
#include "shell/PopUpTask.h"

namespace {

using Log = std::vector<std::string>;

// What the tasks' popups leave on screen: the close callback of each shown popup, by task
// name. Like a real popup it holds no reference to its task, only a guarded callback.
struct Screen {
    Log log;
    std::map<std::string, std::function<void()>> popups;
};

// Stands in for a popup link: shows one popup and finishes when it closes, or finishes
// inside process() when it has nothing to show.
class RecordingTask : public PopUpTask {
public:
    enum class Finish { OnClose, InProcess };

    RecordingTask(Screen& screen, std::string name, Finish finish)
        : m_screen(screen), m_name(std::move(name)), m_finish(finish) {}
    ~RecordingTask() override { m_screen.log.push_back("destroy " + m_name); }

    void process() override {
        m_screen.log.push_back("start " + m_name);
        if (m_finish == Finish::InProcess) {
            notifyCompletion();
            return;
        }
        m_screen.popups[m_name] = guardCallback([this] {
            m_screen.log.push_back("closed " + m_name);
            notifyCompletion();
            // The guard holds the task for the whole call, so members are still there.
            m_screen.log.push_back("after " + m_name);
        });
    }

    // A report made straight through the member, as the task's very last act.
    void reportThroughMember() { m_completionCallback(); }
    void report() { notifyCompletion(); }

private:
    Screen& m_screen;
    std::string m_name;
    Finish m_finish;
};

using Finish = RecordingTask::Finish;

class PopUpQueTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingTask> make(const std::string& name, Finish finish = Finish::OnClose) {
        return std::make_shared<RecordingTask>(screen, name, finish);
    }
    // Adds the task and keeps only a plain pointer, like a creator that drops its reference.
    RecordingTask* add(const std::string& name, Finish finish = Finish::OnClose) {
        auto task = make(name, finish);
        RecordingTask* raw = task.get();
        queue.addTask(std::move(task));
        return raw;
    }
    RecordingTask* addImmediate(const std::string& name) {
        auto task = make(name);
        RecordingTask* raw = task.get();
        queue.addImmediateTask(std::move(task));
        return raw;
    }
    void close(const std::string& name) { screen.popups.at(name)(); }
    Log lines(const std::string& prefix) const {
        Log result;
        for (const std::string& line : screen.log) {
            if (line.rfind(prefix, 0) == 0) {
                result.push_back(line.substr(prefix.size()));
            }
        }
        return result;
    }
    Log starts() const { return lines("start "); }

    Screen screen;  // outlives the queue, whose tasks log into it when destroyed
    PopUpQue queue;
};

TEST_F(PopUpQueTest, FirstTaskStartsAtOnceLaterOnesWait) {
    add("A");
    EXPECT_EQ(screen.log, Log({"start A"}));
    EXPECT_TRUE(queue.isTaskRunning());
    add("B");
    EXPECT_EQ(screen.log, Log({"start A"}));
    EXPECT_EQ(queue.getTaskCount(), 2u);

    close("A");
    EXPECT_EQ(screen.log, Log({"start A", "closed A", "start B", "after A", "destroy A"}));
    EXPECT_EQ(queue.getTaskCount(), 1u);
    EXPECT_TRUE(queue.isTaskRunning());
}

TEST_F(PopUpQueTest, ImmediateTaskOnAnEmptyQueueStartsAtOnce) {
    addImmediate("A");
    EXPECT_EQ(screen.log, Log({"start A"}));
    EXPECT_TRUE(queue.isTaskRunning());
    EXPECT_EQ(queue.getTaskCount(), 1u);
}

TEST_F(PopUpQueTest, TaskEndingInsideItsProcessHandsOverInTheSameCall) {
    add("A", Finish::InProcess);
    EXPECT_EQ(screen.log, Log({"start A", "destroy A"}));
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_FALSE(queue.isTaskRunning());

    screen.log.clear();
    add("W");
    add("X", Finish::InProcess);
    add("Y", Finish::InProcess);
    add("Z");
    EXPECT_EQ(starts(), Log({"W"}));
    close("W");
    EXPECT_EQ(starts(), Log({"W", "X", "Y", "Z"}));
    EXPECT_EQ(lines("destroy "), Log({"Y", "X", "W"}));
    EXPECT_EQ(queue.getTaskCount(), 1u) << "only Z is left, running";
    EXPECT_TRUE(queue.isTaskRunning());
}

TEST_F(PopUpQueTest, ImmediateTasksRunNextInReverseOrderAheadOfQueuedOnes) {
    const Log queued = {"P", "Q"};
    const Log urgent = {"X", "Y", "Z"};
    add("W");
    add(queued[0]);
    for (const std::string& name : urgent) {
        addImmediate(name);
    }
    add(queued[1]);
    EXPECT_EQ(starts(), Log({"W"})) << "urgent tasks wait for the running one";

    // Each urgent task goes directly behind the running one, so the last one added runs
    // first; the queued tasks keep their order behind all of them.
    Log expected = {"W"};
    expected.insert(expected.end(), urgent.rbegin(), urgent.rend());
    expected.insert(expected.end(), queued.begin(), queued.end());

    while (!queue.isEmpty()) {
        close(starts().back());
    }
    EXPECT_EQ(starts(), expected);
    EXPECT_FALSE(queue.isTaskRunning());
}

TEST_F(PopUpQueTest, ClearSilencesTheRunningTaskAndTheNextTaskStartsAtOnce) {
    auto a = make("A");
    queue.addTask(a);  // the test keeps A alive, as its popup's owner might
    add("B");
    queue.clearAllTasks();
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(lines("destroy "), Log({"B"}));
    EXPECT_FALSE(a->hasCompletionCallback());

    a->report();  // a late report from the cleared task
    EXPECT_TRUE(queue.isEmpty());

    add("C");
    EXPECT_EQ(starts(), Log({"A", "C"}));
    a->report();
    close("A");
    EXPECT_EQ(queue.getTaskCount(), 1u) << "C is still running";
    EXPECT_EQ(starts(), Log({"A", "C"}));
}

TEST_F(PopUpQueTest, PopupClosingAfterItsTaskWasClearedDoesNothing) {
    add("A");
    add("B");
    queue.clearAllTasks();
    EXPECT_EQ(lines("destroy "), Log({"B", "A"}));
    add("C");

    close("A");  // the popup outlived its task
    EXPECT_EQ(lines("closed "), Log());
    EXPECT_EQ(queue.getTaskCount(), 1u);
    EXPECT_TRUE(queue.isTaskRunning());
    EXPECT_EQ(starts(), Log({"A", "C"}));
}

TEST_F(PopUpQueTest, OnlyTheRunningFrontTaskCanEndItsTurn) {
    auto a = make("A");
    auto b = make("B");
    queue.addTask(a);
    queue.addTask(b);
    add("C");

    b->report();  // waiting, not running
    EXPECT_EQ(starts(), Log({"A"}));
    EXPECT_EQ(queue.getTaskCount(), 3u);

    a->report();
    EXPECT_EQ(starts(), Log({"A", "B"}));
    a->report();  // repeated
    a->reportThroughMember();
    EXPECT_EQ(starts(), Log({"A", "B"}));
    EXPECT_EQ(queue.getTaskCount(), 2u) << "B still runs, C still waits";

    b->report();
    EXPECT_EQ(starts(), Log({"A", "B", "C"}));
}

TEST_F(PopUpQueTest, TaskDestroyedInsideItsOwnCompletionCall) {
    struct Case {
        const char* title;
        void (RecordingTask::*report)();
    };
    const Case cases[] = {
        {"through the helper", &RecordingTask::report},
        {"through the member", &RecordingTask::reportThroughMember},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        screen.log.clear();
        RecordingTask* a = add("A");
        add("B");
        (a->*c.report)();  // the queue holds A's last reference
        EXPECT_EQ(screen.log, Log({"start A", "destroy A", "start B"}));
        queue.clearAllTasks();
    }
}

TEST_F(PopUpQueTest, CompletionCallOnAnEmptyQueueOnlyClearsTheFlag) {
    add("A");
    queue.clearAllTasks();
    EXPECT_TRUE(queue.isTaskRunning()) << "a clear leaves the flag as it was";
    queue.taskCompletionCB();
    EXPECT_FALSE(queue.isTaskRunning());
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(starts(), Log({"A"}));
}

TEST_F(PopUpQueTest, ReportAfterTheQueueIsGoneIsIgnored) {
    auto a = make("A");
    auto b = make("B");
    {
        PopUpQue local;
        local.addTask(a);
        local.addTask(b);
        a->report();  // removed from the queue, but still alive with its callback
    }
    EXPECT_FALSE(b->hasCompletionCallback()) << "the queue silences what it still holds";
    a->report();
    b->report();
    EXPECT_EQ(starts(), Log({"A", "B"}));
}

// The observer hears each start and each finished task leaving, in the queue's own order; a
// cleared task never finished, so it is not reported.
TEST_F(PopUpQueTest, TheObserverHearsEachStartAndEachFinishedTaskInOrder) {
    std::map<const PopUpTask*, std::string> names;
    queue.setTaskObserver([&](const PopUpTask& task, bool started) {
        screen.log.push_back(std::string(started ? "observed start " : "observed done ") + names[&task]);
    });
    std::vector<std::shared_ptr<RecordingTask>> tasks = {make("A"), make("B", Finish::InProcess), make("C")};
    for (size_t i = 0; i < tasks.size(); ++i) {
        names[tasks[i].get()] = std::string(1, static_cast<char>('A' + i));
    }
    for (std::shared_ptr<RecordingTask>& task : tasks) {
        queue.addTask(std::move(task));
    }
    close("A");
    queue.clearAllTasks();
    EXPECT_EQ(lines("observed "), Log({"start A", "done A", "start B", "done B", "start C"}));
    EXPECT_EQ(starts(), Log({"A", "B", "C"}));

    queue.setTaskObserver({});
    add("D");
    EXPECT_EQ(lines("observed ").size(), 5u);
}

}  // namespace
