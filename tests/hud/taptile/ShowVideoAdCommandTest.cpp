#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TapATileTestSupport.h"
#include "commands/CommandQueue.h"
#include "commands/FunctionCommand.h"
#include "engine/testing/Harness.h"
#include "hud/taptile/ShowVideoAdCommand.h"

namespace {

using namespace taptiletest;

// The video step of the reward sequence on a queue of its own, followed by a step that notes
// whether the reward was forfeited by then. No scene runs, so no ads-failed popup can show.
class ShowVideoAdCommandTest : public ::testing::Test {
protected:
    void startVideoStep() {
        queue.push(std::make_shared<ShowVideoAdCommand>(forfeited));
        queue.push(std::make_shared<FunctionCommand>([this] { journal.push_back(*forfeited ? "forfeited" : "reward"); }));
        queue.start();
    }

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
        AdsHandler::getInstance()->setVideoAdFill(true);
        startVideoStep();
        EXPECT_TRUE(journal.empty()) << "the step waits for the video";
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
    harness.step();
    EXPECT_EQ(journal, std::vector<std::string>{"forfeited"});
}

}  // namespace
