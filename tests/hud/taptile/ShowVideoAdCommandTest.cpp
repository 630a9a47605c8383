/*
 * Runs the video step of the reward sequence and checks what an ad's outcome does to the reward.
 * The step and the test share one forfeited flag: the step ends when the ads handler reports a
 * closed or failed video, and the next step in the queue then writes the flag's state to the
 * journal. An empty journal therefore means that the queue is still waiting. Outcomes reported
 * straight to the handler count at once, while those sent through the native bridge need a frame
 * to arrive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../support/AdFill.h"
#include "TapATileTestSupport.h"
#include "commands/CommandQueue.h"
#include "commands/FunctionCommand.h"
#include "engine/testing/Harness.h"
#include "hud/taptile/ShowVideoAdCommand.h"
#include "platform/AdsReceiver.h"
#include "platform/DesktopJavaPart.h"
#include "services/bridge/NDKHelper.h"

namespace {

using namespace taptiletest;

// The video step of the reward sequence on a queue of its own, followed by a step that notes
// whether the reward was forfeited by then. No scene runs, so no ads-failed popup can show.
class ShowVideoAdCommandTest : public ::testing::Test {
protected:
    void startVideoStep() {
        queue.push(std::make_shared<ShowVideoAdCommand>(forfeited));
        // The flag is read when this step runs, not when it is pushed, so the entry shows what the
        // video step left in it.
        queue.push(std::make_shared<FunctionCommand>([this] { journal.push_back(*forfeited ? "forfeited" : "reward"); }));
        queue.start();
    }

    // Members are destroyed in reverse order, so the queue goes first, then the cleanup runs while
    // the harness still exists.
    engine::testing::Harness harness;
    SingletonsCleanup cleanup;
    std::shared_ptr<bool> forfeited = std::make_shared<bool>(false);
    CommandQueue queue;
    std::vector<std::string> journal;
};

TEST_F(ShowVideoAdCommandTest, AClosedVideoEndsTheStepAndOnlyAWatchedOneKeepsTheReward) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        *forfeited = false;
        journal.clear();
        adfill::reportVideo(true);
        startVideoStep();
        EXPECT_TRUE(journal.empty()) << "the step waits for the video";
        // The second argument says whether the reward is given: true leaves the flag false and
        // logs "reward", false logs "forfeited". The queue goes on within this call, without a
        // frame.
        AdsHandler::getInstance()->notifyAdClosed(0, watched);
        EXPECT_EQ(journal, std::vector<std::string>{watched ? "reward" : "forfeited"});
        AdsHandler::getInstance()->notifyAdClosed(0, true);  // no longer listening
        EXPECT_EQ(journal.size(), 1u);
    }
}

// Without a popup to close, the failure must not leave the sequence waiting forever.
TEST_F(ShowVideoAdCommandTest, AVideoThatCannotLoadFailsOnTheNextFrameAndTheStepGoesOnWithoutAPopup) {
    startVideoStep();
    EXPECT_TRUE(journal.empty());
    // The failure is not delivered inside start(), which is why the journal was still empty. One
    // frame brings it, and it costs the reward just as an unwatched video does.
    harness.step();
    EXPECT_EQ(journal, std::vector<std::string>{"forfeited"});
}

// The desktop's ads module plays a video of a network it reports ready to its end.
TEST_F(ShowVideoAdCommandTest, OnTheDesktopAVideoShownIsWatchedToItsEndAndKeepsTheReward) {
    // The lambda hands the desktop part's JSON to the JNI entry point, so its reports take the
    // route of calls from Java.
    auto desktop = std::make_shared<platform::DesktopJavaPart>(
        [](const std::string& json) { Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(json.c_str()); });
    platform::JavaPart::install(desktop);
    desktop->ads().setCacheStatus(engine::ValueMap{{"AdMobVideo", engine::Value(true)}});
    adfill::reportVideo(true);
    startVideoStep();
    EXPECT_TRUE(journal.empty()) << "the Java part's report reaches the listeners on a frame";
    harness.step(2);
    EXPECT_EQ(journal, std::vector<std::string>{"reward"});
    // The step asked for the video exactly once and called nothing else on the ads module.
    EXPECT_EQ(desktop->ads().receivedMethods(), std::vector<std::string>{"showVideoAd"});
    // The installed part is global state, so it is taken out again before other tests run.
    platform::JavaPart::install(nullptr);
}

// Turns each callback into a short text, so one comparison covers kind, arguments and order: a
// failure of type 2 with subevent 4 becomes "failed 2 4".
class RecordingAdListener : public IAdListener {
public:
    void onAdStarted(unsigned adType) override { heard.push_back("started " + std::to_string(adType)); }
    void onAdClosed(unsigned adType, bool giveReward) override {
        heard.push_back("closed " + std::to_string(adType) + (giveReward ? " rewarded" : ""));
    }
    void onAdFailed(unsigned adType, unsigned failSubevent) override {
        heard.push_back("failed " + std::to_string(adType) + " " + std::to_string(failSubevent));
    }
    std::vector<std::string> heard;
};

TEST_F(ShowVideoAdCommandTest, TheJavaPartsReportsReachTheListenersOnTheNextFrameEachInArrivalOrder) {
    RecordingAdListener listener;
    // The handler gets the address of a local object, so the listener has to be unregistered
    // before the test returns.
    AdsHandler::getInstance()->registerListener(&listener);
    using engine::Value;
    using engine::ValueMap;
    NDKHelper::dispatchMessage("adStartedCallback", Value(ValueMap{{"adType", Value(1)}}));
    NDKHelper::dispatchMessage("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(false)}}));
    // Same ad type as the message before but with a reward. Both must arrive, as reports waiting
    // for the frame are neither merged nor replaced.
    NDKHelper::dispatchMessage("adClosedCallback", Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(true)}}));
    NDKHelper::dispatchMessage("adFailedCallback", Value(ValueMap{{"adType", Value(2)}, {"failEvent", Value(4)}}));
    EXPECT_TRUE(listener.heard.empty());
    harness.step();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"started 1", "closed 0", "closed 0 rewarded", "failed 2 4"}));
    // A closed banner concerns no listener.
    listener.heard.clear();
    // Type 3 is dropped even with giveReward set, whereas the closed reports of type 0 above were
    // passed on.
    NDKHelper::dispatchMessage("adClosedCallback", Value(ValueMap{{"adType", Value(3)}, {"giveReward", Value(true)}}));
    harness.step();
    EXPECT_TRUE(listener.heard.empty());
    AdsHandler::getInstance()->unregisterListener(&listener);
}

}  // namespace
