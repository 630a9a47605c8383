/*
 * Checks the idle, spin, stop and win animations that a level runs per reel, with the fixture's
 * constructor loading five reels from the layer. A stop sequence plays the stop timeline of one
 * reel and then continues into its idle, unless a new spin start cancels it. Idle shares one
 * looping sound across the grid, whereas spin and win open one sound per reel. Tests compare the
 * playing state of all reels at once and clear the sound log when only later calls matter.
 */
#include <string>
#include <vector>

#include "LevelAnimationsTestSupport.h"
#include "levelassets/LevelReelAnimationManager.h"

namespace {

using Reels = LevelReelAnimationManager;
constexpr int kReels = 5;

class LevelReelAnimationTest : public LevelAnimationsTest {
protected:
    LevelReelAnimationTest() { reels.init(layer, kReels); }

    // Reel nodes are named by their index below the layer of their kind, so reel 3 is the child
    // "3". The kind layer has to exist, as the result of the first lookup is used unchecked.
    engine::Node* reelNode(const std::string& kind, int reel) {
        return layer->getChildByName(kind)->getChildByName(std::to_string(reel));
    }
    // Gives one flag per reel in reel order, so a single comparison also proves that the other
    // reels were left alone. Each entry must be non-null, so don't call it after a reel's node has
    // been removed.
    static std::vector<bool> playing(const Reels::ActionTimelines& timelines) {
        std::vector<bool> result;
        for (const auto& timeline : timelines) {
            result.push_back(timeline->isPlaying());
        }
        return result;
    }

    LevelReelAnimationManager reels{soundEngine};
};

TEST_F(LevelReelAnimationTest, EveryReelPlaysItsOwnCopyOfReelZerosTimeline) {
    for (const std::string& kind : {Reels::m_idleAnimationLayerName, Reels::m_reelSpinAnimationLayerName,
                                    Reels::m_reelStopAnimationLayerName, Reels::m_winAnimationLayerName}) {
        SCOPED_TRACE(kind);
        const Reels::ActionTimelines& timelines = kind == Reels::m_idleAnimationLayerName ? reels.getIdleActionTimelines()
                                                  : kind == Reels::m_reelSpinAnimationLayerName
                                                      ? reels.getReelSpinActionTimelines()
                                                  : kind == Reels::m_reelStopAnimationLayerName
                                                      ? reels.getReelStopActionTimelines()
                                                      : reels.getWinActionTimelines();
        ASSERT_EQ(timelines.size(), static_cast<size_t>(kReels));
        engine::Node* first = reelNode(kind, 0);
        for (int reel = 0; reel < kReels; ++reel) {
            engine::Timeline* copy = timelines[static_cast<size_t>(reel)].get();
            // The node's own action is found by the node's tag. The manager must hold a different
            // object, even for the reel that the copies are made from.
            EXPECT_NE(copy, first->getActionByTag(first->getTag())) << "reel 0 plays a copy too";
            EXPECT_EQ(copy->getTarget(), reelNode(kind, reel));
            EXPECT_FALSE(copy->isPlaying());
            EXPECT_EQ(copy->getCurrentFrame(), 0);
        }
    }
}

TEST_F(LevelReelAnimationTest, AStoppedReelPlaysItsStopAnimationAndThenRestsIdle) {
    reels.stopPlayingAnimationsAndStartReelSpinsAnimations();
    EXPECT_EQ(playing(reels.getReelSpinActionTimelines()), std::vector<bool>(kReels, true));
    // Drops the spin sounds, so the expectations below see only what the stop sequence plays.
    audio().clear();

    reels.startReelStopAnimationSequence(3);
    // Reels count from 0, so reel 3 is the fourth flag. The extra parentheses keep the commas of
    // the list from splitting the macro's arguments.
    EXPECT_EQ(playing(reels.getReelStopActionTimelines()), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_FALSE(reels.getReelSpinActionTimelines()[3]->isPlaying());
    EXPECT_EQ(played(), std::vector<std::string>{"Reel_Stop_Anim"});

    const auto& stop = reels.getReelStopActionTimelines()[3];
    // Steps past the end of the stop timeline, which must then be rewound to frame 0 and followed
    // by idle on this reel only.
    harness.step(31);
    EXPECT_FALSE(stop->isPlaying());
    EXPECT_EQ(stop->getCurrentFrame(), 0);
    EXPECT_EQ(playing(reels.getIdleActionTimelines()), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(played(), (std::vector<std::string>{"Reel_Stop_Anim", "Reel_Idle"}));
    EXPECT_TRUE(callsOf("open")[1].loop) << "the idle sound loops as music";
}

TEST_F(LevelReelAnimationTest, ASpinStartDuringAStopAnimationCancelsItsContinuation) {
    reels.startReelStopAnimationSequence(3);
    // Ten frames in, the stop animation is still running and its continuation is still pending.
    harness.step(10);
    reels.stopPlayingAnimationsAndStartReelSpinsAnimations();
    const auto& stop = reels.getReelStopActionTimelines()[3];
    EXPECT_FALSE(stop->isPlaying());
    EXPECT_EQ(stop->getCurrentFrame(), 0);
    // Far more than the 31 frames that finish a stop elsewhere, so a continuation that survived
    // the cancel would have started idle by now.
    harness.step(60);
    EXPECT_FALSE(reels.getIdleActionTimelines()[3]->isPlaying()) << "the continuation never ran";
}

// The idle sound is one looping music for the grid, not five copies out of phase.
TEST_F(LevelReelAnimationTest, TheIdleSoundIsOneForTheWholeGrid) {
    reels.startAllIldeAnimations();
    EXPECT_EQ(playing(reels.getIdleActionTimelines()), std::vector<bool>(kReels, true));
    EXPECT_EQ(playsOf("Reel_Idle"), 1);
    // This reel is already idle and the music is running, so no second sound may be opened.
    reels.startIdleAnimation(2);
    EXPECT_EQ(playsOf("Reel_Idle"), 1);

    audio().clear();
    reels.stopPlayingAnimationsAndStartReelSpinsAnimations();
    // One stop for the whole grid, matching the single idle sound, while the spin start opens
    // five.
    EXPECT_EQ(callsOf("stop").size(), 1u);
    EXPECT_EQ(playsOf("Reel_Spin"), kReels);
    // All five reels stop on the same frame and so come to rest together, yet the shared music may
    // start only once.
    for (int reel = 0; reel < kReels; ++reel) {
        reels.startReelStopAnimationSequence(reel);
    }
    harness.step(31);
    EXPECT_EQ(playsOf("Reel_Idle"), 1) << "started again when the first reel rests";
}

TEST_F(LevelReelAnimationTest, TheWinDisplayReplacesIdle) {
    reels.startAllIldeAnimations();
    reels.stopPlayingAnimationsAndStartWinAnimation();
    EXPECT_EQ(playing(reels.getIdleActionTimelines()), std::vector<bool>(kReels, false));
    EXPECT_EQ(playing(reels.getWinActionTimelines()), std::vector<bool>(kReels, true));
    EXPECT_EQ(playsOf("Reel_Win"), kReels);
}

TEST_F(LevelReelAnimationTest, AReelIndexOutsideTheReelsChangesNothing) {
    // Valid indices run from 0 to 4, so kReels is the first one past the end and -1 the last one
    // before the start.
    reels.startIdleAnimation(kReels);
    reels.startWinAnimation(kReels);
    reels.startReelSpinAnimation(-1);
    reels.stopIdleAnimation(kReels);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(callsOf("stop").empty());
    EXPECT_EQ(playing(reels.getIdleActionTimelines()), std::vector<bool>(kReels, false));
}

TEST_F(LevelReelAnimationTest, BrokenCallsAndScenesAreRules) {
    // Unlike the start and stop calls for a single kind, which ignore a bad index, the stop
    // sequence treats a negative one as a violation.
    expectViolation([&] { reels.startReelStopAnimationSequence(-1); }, "stoppedReelIndex should not be negative");
    expectViolation([&] { reels.init(layer, 0); }, "animationNodes shouldn't be empty");

    // Loads the reels again, so the next case does not depend on what the failed init left behind.
    reels.init(layer, kReels);
    reelNode(Reels::m_winAnimationLayerName, 2)->removeFromParent();
    // The step lets the removed node really go; starting the win animation of reel 2 then finds no
    // timeline.
    harness.step();
    expectViolation([&] { reels.startWinAnimation(2); }, "actionTimelineForReel shouldn't be null");

    engine::Node* missing = addScene("MissingReelNode.csb")->getChildByName("LevelAnimationLayer");
    expectViolation([&] { reels.init(missing, kReels); }, "Reel animation layer ReelStop has no node for reel 2");
}

TEST_F(LevelReelAnimationTest, WithoutKindLayersTheStopContinuationRunsAtOnce) {
    engine::Node* bare = engine::Node::create();
    scene->addChild(bare);
    reels.init(bare, kReels);
    bool called = false;
    // No frame is stepped before the check, so the continuation must run inside this call;
    // otherwise whatever waits for the stop would hang.
    reels.startReelStopAnimation(1, [&] { called = true; });
    EXPECT_TRUE(called);
    reels.startReelStopAnimationSequence(1);
    reels.startAllIldeAnimations();
    reels.stopPlayingAnimationsAndStartReelSpinsAnimations();
    EXPECT_TRUE(played().empty());
    reels.init(nullptr, kReels);
    // Without a layer the count is 0, although five reels were asked for.
    EXPECT_EQ(reels.getReelCount(), 0);
}

}  // namespace
