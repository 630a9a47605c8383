#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DownloadTestSupport.h"
#include "lobby/LevelBundleAutodownloader.h"
#include "platform/Device.h"

namespace {

using namespace cataloguetest;

// Levels 0 to 5 where only 2 and 5 have bundles that were never stored; the others ship with the
// app. The auto-download setting is on and the device reports network type 1 unless a test says
// otherwise. Steps are counted in frames of 1/60 s.
class AutodownloaderTest : public DownloadTest {
protected:
    void SetUp() override {
        ValueVector rows;
        for (int level = 0; level <= 5; ++level) {
            rows.push_back(level == 2 || level == 5 ? bundleRow(level)
                                                    : row(level, {{"isResourceLocal", Value(true)}}));
        }
        initializeWith(std::move(rows));
        setAutoDownload(true);
        setNetworkType(1);
        m_listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            LevelBundleAutodownloader::kAutoDownloadEvent, [this](engine::CustomEvent* event) {
                const auto* result = static_cast<const LevelBundleAutodownloadResult*>(event->getUserData());
                results.emplace_back(result->level, result->success);
            });
    }
    void TearDown() override {
        finishDownloads();
        LevelBundleAutodownloader::destroyInstance();
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        platform::Device::reset();
    }

    void setAutoDownload(bool on) {
        ValueMap settings{{"AutoDownload", Value(on)}};
        const std::string file = writable("common-settings.plist");
        ASSERT_TRUE(files()->writeValueMap(table({Value(std::move(settings))}).asValueMap(), file));
        ASSERT_TRUE(CommonModule::getCommonSettings().loadParseLocalConfiguration(file));
    }
    static void setNetworkType(int type) {
        platform::DeviceSettings settings = platform::Device::settings();
        settings.networkType = type;
        platform::Device::setSettings(std::move(settings));
    }
    static LevelBundleAutodownloader* autodownloader() { return LevelBundleAutodownloader::getInstance(); }
    static std::vector<int> queue() { return autodownloader()->getDownloadQueue(); }

    // Frames until the background download of `level` starts, at most `limit`.
    std::optional<int> framesUntilStart(int level, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            harness.step();
            if (autodownloader()->getDownloadingLevel() == level) {
                return frame;
            }
        }
        return std::nullopt;
    }
    // The running background download ends; its result is the last one recorded.
    bool finishRunning() {
        return pump([] { return autodownloader()->getDownloadingLevel() == -1; });
    }
    void failLevel2() {
        answers["/l2/gfx.zip"] = http_test::reply(404, "gone");
    }
    void healLevel2() {
        answers["/l2/gfx.zip"] = zipAnswer({{"gfx.txt", "gfx"}});
    }

    std::vector<Result> results;

private:
    engine::EventListener* m_listener = nullptr;
};

constexpr int kStartFrames = 600;   // 10 s
constexpr int kCheckFrames = 1800;  // 30 s

TEST_F(AutodownloaderTest, ADisabledSettingKeepsTheScanDueUntilItAllowsOne) {
    setAutoDownload(false);
    autodownloader()->init(nullptr);
    harness.step(3);
    EXPECT_TRUE(autodownloader()->isScanNeeded());
    EXPECT_TRUE(queue().empty());

    setAutoDownload(true);
    harness.step();
    EXPECT_FALSE(autodownloader()->isScanNeeded());
    EXPECT_EQ(queue(), (std::vector<int>{2, 5}));
    EXPECT_TRUE(autodownloader()->hasScheduledStep());
}

TEST_F(AutodownloaderTest, WithEveryBundleStoredNothingIsQueuedOrScheduled) {
    store()->setInt("LEVEL_BUNDLE_VERSION_2", 4);
    store()->setInt("LEVEL_BUNDLE_VERSION_5", 4);
    autodownloader()->init(nullptr);
    harness.step(2);
    EXPECT_FALSE(autodownloader()->isScanNeeded());
    EXPECT_TRUE(queue().empty());
    EXPECT_FALSE(autodownloader()->hasScheduledStep());
}

TEST_F(AutodownloaderTest, MissingBundlesComeOneAfterAnotherTenSecondsApart) {
    const engine::testing::Registrations before = harness.registrations();
    autodownloader()->init(nullptr);
    autodownloader()->init(nullptr);  // the lobby built again: still one update and one listener
    EXPECT_EQ(harness.registrations().updates, before.updates + 1);
    EXPECT_EQ(harness.registrations().listeners, before.listeners + 1);
    EXPECT_EQ(framesUntilStart(2, kStartFrames + 2), kStartFrames + 1);  // the scan frame, then 10 s
    ASSERT_TRUE(finishRunning());
    EXPECT_EQ(results, (std::vector<Result>{{2, true}}));
    EXPECT_EQ(storedVersion(2), 4);
    EXPECT_EQ(queue(), std::vector<int>{5});

    EXPECT_EQ(framesUntilStart(5, kStartFrames + 1), kStartFrames);
    ASSERT_TRUE(finishRunning());
    EXPECT_EQ(results, (std::vector<Result>{{2, true}, {5, true}}));
    EXPECT_TRUE(queue().empty());
    EXPECT_FALSE(autodownloader()->hasScheduledStep());
    EXPECT_EQ(requestsFor("/l2/gfx.zip"), 1);
}

TEST_F(AutodownloaderTest, OnAnotherNetworkItChecksEveryThirtySecondsAndStartsTenAfterTypeOne) {
    setNetworkType(2);
    autodownloader()->init(nullptr);
    harness.step();  // the scan
    harness.step(2 * kCheckFrames);
    EXPECT_EQ(autodownloader()->getDownloadingLevel(), -1);
    EXPECT_TRUE(autodownloader()->hasScheduledStep());

    setNetworkType(1);
    // The check that sees type 1 comes at the next 30 s mark, the start 10 s after it.
    EXPECT_EQ(framesUntilStart(2, kCheckFrames + kStartFrames + 2), kCheckFrames + kStartFrames);
}

// A scan while level 2 downloads adds nothing twice, and the step it schedules waits for the
// running download instead of starting another.
TEST_F(AutodownloaderTest, AScanDuringADownloadQueuesNothingTwice) {
    answers["/l2/gfx.zip"].hold = true;
    autodownloader()->init(nullptr);
    ASSERT_TRUE(framesUntilStart(2, kStartFrames + 2));
    autodownloader()->setScanNeeded();
    harness.step();
    EXPECT_EQ(queue(), (std::vector<int>{2, 5}));
    harness.stepSeconds(kStartFrames / 60.0 + 1);
    EXPECT_EQ(autodownloader()->getDownloadingLevel(), 2);
    // The transfer thread may not have reached the server yet.
    ASSERT_TRUE(pump([this] { return requestsFor("/l2/gfx.zip") >= 1; }));
    EXPECT_EQ(requestsFor("/l2/gfx.zip"), 1);

    server.release();
    ASSERT_TRUE(finishRunning());
    EXPECT_EQ(results, (std::vector<Result>{{2, true}}));
    EXPECT_EQ(queue(), std::vector<int>{5});
}

// A failing bundle goes to the back once per failure and waits 10 s, 20 s, then 40 s; after its
// third failure it leaves the queue until the next scan, and the other bundles are not held up.
TEST_F(AutodownloaderTest, AFailingBundleWaitsLongerEachTimeAndGivesUpAfterThreeFailures) {
    failLevel2();
    autodownloader()->init(nullptr);
    ASSERT_TRUE(framesUntilStart(2, kStartFrames + 2));
    ASSERT_TRUE(finishRunning());
    EXPECT_EQ(queue(), (std::vector<int>{5, 2}));
    EXPECT_EQ(framesUntilStart(5, kStartFrames + 1), kStartFrames);
    ASSERT_TRUE(finishRunning());
    EXPECT_EQ(queue(), std::vector<int>{2});

    EXPECT_EQ(framesUntilStart(2, 2 * kStartFrames + 1), 2 * kStartFrames);
    ASSERT_TRUE(finishRunning());
    EXPECT_EQ(queue(), std::vector<int>{2});
    EXPECT_EQ(framesUntilStart(2, 4 * kStartFrames + 1), 4 * kStartFrames);
    ASSERT_TRUE(finishRunning());
    EXPECT_EQ(results, (std::vector<Result>{{2, false}, {5, true}, {2, false}, {2, false}}));
    EXPECT_TRUE(queue().empty());
    EXPECT_FALSE(autodownloader()->hasScheduledStep());

    // The next scan (a level-up) tries it afresh, 10 s after.
    healLevel2();
    autodownloader()->setScanNeeded();
    EXPECT_EQ(framesUntilStart(2, kStartFrames + 2), kStartFrames + 1);
    ASSERT_TRUE(finishRunning());
    EXPECT_EQ(results.back(), (Result{2, true}));
}

// The player opens level 2 while it downloads in the background: the opening's completion
// replaces the background one, and the catalogue's bundle event still ends the background wait.
TEST_F(AutodownloaderTest, ThePlayersTakeOverStillEndsTheBackgroundWait) {
    answers["/l2/gfx.zip"].hold = true;
    autodownloader()->init(nullptr);
    ASSERT_TRUE(framesUntilStart(2, kStartFrames + 2));
    std::vector<Result> opening;
    LevelConfigHandler::downloadLevelBundle(
        2, [&opening](int level, bool success, bool) { opening.emplace_back(level, success); },
        LevelConfigHandler::kTappedPriority);
    server.release();
    ASSERT_TRUE(finishRunning());
    EXPECT_EQ(opening, (std::vector<Result>{{2, true}}));
    EXPECT_EQ(results, (std::vector<Result>{{2, true}}));
    EXPECT_EQ(queue(), std::vector<int>{5});
    EXPECT_EQ(framesUntilStart(5, kStartFrames + 1), kStartFrames);
}

// A queued level whose record is gone by its turn leaves the queue; the next one still comes.
TEST_F(AutodownloaderTest, ALevelWithoutARecordLeavesTheQueueAndTheNextOneComes) {
    autodownloader()->init(nullptr);
    harness.step();
    ASSERT_EQ(queue(), (std::vector<int>{2, 5}));
    // The catalogue reloads without level 2's record (a table without it).
    storeTable({row(0, {{"isResourceLocal", Value(true)}}), bundleRow(5)});
    LevelConfigHandler::refreshLevelConfig();
    LogCapture log;
    harness.stepSeconds(kStartFrames / 60.0);
    EXPECT_EQ(log.countContaining("level 2 has no bundle to fetch now; left out"), 1u);
    EXPECT_EQ(queue(), std::vector<int>{5});
    EXPECT_EQ(framesUntilStart(5, kStartFrames + 1), kStartFrames);
    ASSERT_TRUE(finishRunning());
    EXPECT_EQ(results, (std::vector<Result>{{5, true}}));
}

}  // namespace
