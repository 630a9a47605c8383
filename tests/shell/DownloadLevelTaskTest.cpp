#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../lobby/DownloadTestSupport.h"
#include "engine/testing/ContractAssertions.h"
#include "shell/ILoadProgressDelegate.h"
#include "shell/LoadingChain.h"
#include "shell/tasks/DownloadLevelTask.h"

namespace {

using namespace cataloguetest;

constexpr int kLevel = 3;

// The chain's reports: with the download task alone and weight 100, a percentage is the task's
// weight.
class RecordingProgress : public ILoadProgressDelegate {
public:
    void updateProgress(float percentage) override { percentages.push_back(static_cast<int>(percentage)); }
    void allTaskComplete() override { ++completions; }
    std::vector<int> percentages;
    int completions = 0;
};

// Level 3 with a three-part bundle on the loopback server, opened through a loading chain that
// holds only its download task.
class DownloadLevelTaskTest : public DownloadTest {
protected:
    void SetUp() override {
        initializeWith({row(0, {{"isResourceLocal", Value(true)}}), bundleRow(kLevel)});
        chain = LoadingChain::create(&delegate);
        chain->retain();
    }
    void TearDown() override {
        chain->abort();
        chain->release();
    }

    std::shared_ptr<DownloadLevelTask> addTask(std::function<void()> onFailure = {}) {
        if (!onFailure) {
            onFailure = [this] { ++failures; };
        }
        auto task = std::make_shared<DownloadLevelTask>(kLevel, onFailure, 100);
        chain->addTask(task);
        return task;
    }
    static void postProgress(int level, int pending, int requested) {
        LevelBundleDownloader::Progress progress{level, pending, requested};
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LevelBundleDownloader::kProgressEvent,
                                                                                  &progress);
    }
    // The percentages of the next `frames` frames.
    std::vector<int> bar(int frames) {
        delegate.percentages.clear();
        harness.step(frames);
        return delegate.percentages;
    }
    static std::vector<int> counting(int from, int to, int thenRepeat = 0) {
        std::vector<int> values;
        for (int value = from; value <= to; ++value) {
            values.push_back(value);
        }
        values.insert(values.end(), static_cast<size_t>(thenRepeat), to);
        return values;
    }
    void holdBundle() {
        for (const char* part : {"gfx", "common", "sfx"}) {
            answers["/l3/" + std::string(part) + ".zip"].hold = true;
        }
    }

    RecordingProgress delegate;
    LoadingChain* chain = nullptr;
    int failures = 0;
};

// Three parts give step 33: 0 until a part arrives, then a creep of one per frame to the next
// milestone, and the full weight at the end. Records of another level, going back, or with
// counts that cannot be right leave the bar where it is.
TEST_F(DownloadLevelTaskTest, TheBarCreepsToEachPartsMilestoneAndNeverBack) {
    holdBundle();
    addTask();
    chain->execute();
    harness.step();  // the task starts: the three transfers wait on the server
    EXPECT_EQ(bar(3), (std::vector<int>{0, 0, 0}));

    postProgress(kLevel, 2, 3);
    EXPECT_EQ(bar(35), counting(34, 66, 2));

    LogCapture log;
    postProgress(kLevel + 1, 0, 6);  // a background download of another level
    postProgress(kLevel, 3, 3);      // an earlier record
    postProgress(kLevel, 1, 0);
    postProgress(kLevel, -1, 3);
    postProgress(kLevel, 4, 3);
    EXPECT_EQ(bar(2), (std::vector<int>{66, 66}));
    EXPECT_EQ(log.countContaining("progress of level 3 ignored"), 3u);

    postProgress(kLevel, 1, 3);
    EXPECT_EQ(bar(34), counting(67, 99, 1));

    server.release();
    ASSERT_TRUE(pump([this] { return delegate.completions == 1; }));
    EXPECT_EQ(delegate.percentages.back(), 100);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(storedVersion(kLevel), 4);
}

TEST_F(DownloadLevelTaskTest, AFailedDownloadRunsTheFailureStepAndTheChainGoesOn) {
    answers["/l3/common.zip"] = http_test::reply(404, "gone");
    addTask();
    chain->execute();
    ASSERT_TRUE(pump([this] { return delegate.completions == 1; }));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(delegate.percentages.back(), 100);
    EXPECT_EQ(storedVersion(kLevel), LevelBundleDownloader::kNeverStoredVersion);
}

TEST_F(DownloadLevelTaskTest, OnlyASuccessfulCompleteDownloadSkipsTheFailureStep) {
    const struct {
        bool success;
        bool downloaded;
        int failures;
    } cases[] = {{true, true, 0}, {true, false, 1}, {false, true, 1}, {false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.success << c.downloaded);
        int called = 0;
        DownloadLevelTask task(kLevel, [&called] { ++called; }, 100);
        EXPECT_FALSE(task.isTaskComplete());
        task.onLevelBundleDownloaded(kLevel, c.success, c.downloaded);
        EXPECT_TRUE(task.isTaskComplete());
        EXPECT_EQ(called, c.failures);
    }
}

// The chain gives up while the parts are still on their way: the task is gone, and the late
// result and progress reach nothing (the sanitizers watch the freed task).
TEST_F(DownloadLevelTaskTest, ATransferEndingAfterAnAbortCallsNothing) {
    holdBundle();
    std::weak_ptr<DownloadLevelTask> task = addTask();
    chain->execute();
    harness.step();
    ASSERT_TRUE(pump([this] { return server.heldCount() == 3; }));
    chain->abort();
    EXPECT_TRUE(task.expired());
    server.release();
    ASSERT_TRUE(pump([] { return LevelConfigHandler::getRunningDownloadCount() == 0; }));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(delegate.completions, 0);
    EXPECT_EQ(storedVersion(kLevel), 4);
}

// The failure step may give the chain up, and the task with it, from inside the completion.
TEST_F(DownloadLevelTaskTest, AFailureStepThatAbortsTheChainIsSafe) {
    answers["/l3/gfx.zip"] = http_test::reply(500, "no");
    addTask([this] {
        ++failures;
        chain->abort();
    });
    chain->execute();
    ASSERT_TRUE(pump([this] { return failures == 1; }));
    harness.step(2);
    EXPECT_EQ(delegate.completions, 0);
    EXPECT_EQ(chain->getTaskCount(), 0u);
}

TEST_F(DownloadLevelTaskTest, CallerErrorsStayErrors) {
    DownloadLevelTask task(kLevel, {}, 100);
    EXPECT_THROW(task.onLevelBundleDownloaded(kLevel, false, true), std::bad_function_call);
    engine::CustomEvent empty(LevelBundleDownloader::kProgressEvent);
    engine::testing::expectViolation([&] { task.onLevelBundleDownloadProgress(&empty); },
                                     "Userdata should not be NULL");
    // The downloader reports only while parts are pending: a record of none left is its error.
    LevelBundleDownloader::Progress none{kLevel, 0, 3};
    engine::CustomEvent allArrived(LevelBundleDownloader::kProgressEvent, &none);
    engine::testing::expectViolation([&] { task.onLevelBundleDownloadProgress(&allArrived); },
                                     "m_nextMileStone <= m_taskWeight");
    // Before any part arrives the task reports nothing done, and the refused record changed nothing.
    EXPECT_EQ(task.getCurrentWeight(), 0);
    EXPECT_EQ(task.getCurrentWeight(), 0);
}

}  // namespace
