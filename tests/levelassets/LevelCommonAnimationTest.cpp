/*
 * Drives the common and random level animations frame by frame and reads the results back from the
 * recorded sound calls, the timelines and the node tree. The first fixture leaves init to each
 * test, so behaviour before init, after a second init and after the scene is gone can be checked
 * too. The second fixture runs init in its constructor and feeds spins to a counter that decides
 * when the random animation starts. Frame counts are exact at 60 frames per second, so a changed
 * timeline length in the scene breaks the expectations.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelAnimationsTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "levelassets/LevelCommonAnimationManager.h"
#include "levelassets/LevelRandomAnimationManager.h"

namespace {

using Animations = LevelCommonAnimationManager;

class LevelCommonAnimationTest : public LevelAnimationsTest {
protected:
    // Searches below the layer anew on each call, so the result is null while a transition node is
    // lifted out of the layer.
    engine::Timeline* timelineOf(const std::string& name) {
        return animations.getActionTimeline(layer, name);
    }

    LevelCommonAnimationManager animations{soundEngine};
};

TEST_F(LevelCommonAnimationTest, WithoutTheAnimationsCallbacksRunAtOnceAndTheRestDoesNothing) {
    engine::Node* bare = engine::Node::create();
    scene->addChild(bare);
    // The cast gives both list entries the same type; with a plain nullptr the loop's list type
    // could not be deduced.
    for (engine::Node* levelAnimationLayer : {bare, static_cast<engine::Node*>(nullptr)}) {
        SCOPED_TRACE(levelAnimationLayer == nullptr ? "no layer" : "a layer without children");
        animations.init(levelAnimationLayer);
        int called = 0;
        animations.startOpeningLevelAnimation([&] { ++called; });
        animations.startTriggerAnimation([&] { ++called; });
        // No frame has been stepped, so both callbacks must have run inside the start calls
        // themselves.
        EXPECT_EQ(called, 2);
        animations.startBackgroundLoopingAnimation();
        animations.startRandomAnimation();
        EXPECT_EQ(animations.getTransitionOutAnimationDuration(), 0.0f);
        EXPECT_TRUE(played().empty());
    }
}

TEST_F(LevelCommonAnimationTest, TheOpeningPlaysOnceWithItsSoundAndReportsItsLastFrame) {
    animations.init(layer);
    int called = 0;
    animations.startOpeningLevelAnimation([&] { ++called; });
    EXPECT_EQ(played(), std::vector<std::string>{"Anim_Open"});
    EXPECT_FALSE(callsOf("open")[0].loop);
    EXPECT_EQ(framesUntil([&] { return called > 0; }), 30);
    // Another 60 frames, twice the length of the opening, would show a repeated callback or a
    // timeline that loops.
    harness.step(60);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(timelineOf(Animations::m_openingLevelAnimation)->isPlaying());
}

TEST_F(LevelCommonAnimationTest, TheBackgroundLoopStartsItsLoopingSoundOnce) {
    animations.init(layer);
    animations.startBackgroundLoopingAnimation();
    harness.step(70);
    // Started again while the loop is running: the list of played sounds must still hold a single
    // entry.
    animations.startBackgroundLoopingAnimation();
    EXPECT_TRUE(timelineOf(Animations::m_backgroundLoopingAnimation)->isPlaying()) << "still looping";
    // Fatal on a mismatch, so the index into the open calls below is not reached when no sound was
    // started.
    ASSERT_EQ(played(), std::vector<std::string>{"Anim_Loop"});
    EXPECT_TRUE(callsOf("open")[0].loop);
}

TEST_F(LevelCommonAnimationTest, ATransitionLiftsItsNodeAboveTheGridAndPutsItBackBeforeTheCallback) {
    animations.init(layer);
    EXPECT_FLOAT_EQ(animations.getTransitionOutAnimationDuration(), 1.5f);
    engine::Node* transition = layer->getChildByName(Animations::m_transitionOutAnimation);
    // Taken before the lift and compared after both moves, because changing the parent must not
    // shift the node on screen.
    const engine::Vec2 world = transition->getWorldPosition();
    // Counted before the lift adds the transition to the grid. With 4 children there, the lifted
    // node is expected at z order 4.
    const size_t gridChildren = grid->getChildrenCount();

    bool called = false;
    // The checks sit inside the callback to prove the order: the node is already back in the layer
    // when the waiting code runs. The child count there includes the transition itself, hence the
    // minus one: with 4 children its z order must be at least 3.
    animations.startTransitionOutAnimation([&] {
        called = true;
        EXPECT_EQ(transition->getParent(), layer);
        EXPECT_EQ(layer->getChildren().back(), transition) << "the topmost child of the layer";
        EXPECT_GE(transition->getLocalZOrder(), static_cast<int>(layer->getChildrenCount()) - 1);
        EXPECT_EQ(transition->getWorldPosition(), world);
    });
    EXPECT_EQ(transition->getParent(), grid);
    EXPECT_EQ(transition->getLocalZOrder(), static_cast<int>(gridChildren)) << "above every earlier child";
    EXPECT_EQ(transition->getWorldPosition(), world);
    EXPECT_EQ(played(), std::vector<std::string>{"Anim_TransitionOut"});
    // Half of the 1.5 seconds, which is 90 frames; the other 45 must pass before the callback
    // comes.
    harness.step(45);
    EXPECT_TRUE(timelineOf(Animations::m_transitionOutAnimation) == nullptr) << "not under the layer meanwhile";
    EXPECT_FALSE(called);
    EXPECT_EQ(framesUntil([&] { return called; }), 45) << "90 frames in all";
}

TEST_F(LevelCommonAnimationTest, TheTransitionOutDurationFollowsTheStoredLayer) {
    EXPECT_EQ(animations.getTransitionOutAnimationDuration(), 0.0f) << "before any layer";
    animations.init(layer);
    EXPECT_FLOAT_EQ(animations.getTransitionOutAnimationDuration(), 1.5f) << "90 frames at 60 per second";
    engine::Node* bare = engine::Node::create();
    scene->addChild(bare);
    EXPECT_TRUE(Animations::isTransitionOutAnimationDefined(layer));
    EXPECT_TRUE(Animations::isTransitionInAnimationDefined(layer));
    EXPECT_FALSE(Animations::isTransitionOutAnimationDefined(bare));
    EXPECT_FALSE(Animations::isTransitionInAnimationDefined(nullptr));
    animations.init(bare);
    EXPECT_EQ(animations.getTransitionOutAnimationDuration(), 0.0f) << "a layer without the timeline";
    // Going back to the full layer first makes the next check count: a duration of 0 can then only
    // come from the null layer, not be left over from the bare one.
    animations.init(layer);
    animations.init(nullptr);
    EXPECT_EQ(animations.getTransitionOutAnimationDuration(), 0.0f);
}

// Whatever waits for a transition hears its end, even with nothing to lift: a layer without the
// node, a layer off the screen, a layer gone before the start.
TEST_F(LevelCommonAnimationTest, ATransitionWithNothingToLiftCallsBackAtOnce) {
    engine::Node* lonely = engine::Node::create();
    scene->addChild(lonely);
    // A grid's level layer whose grid has been taken off it: the node is there, no grandparent.
    const engine::RefPtr<engine::Node> detached(
        engine::SceneLoader::createNode("LevelGrid.csb")->getChildByName("slotgrid"));
    // The reference taken above keeps this node, and the level layer below it, alive once its
    // parent lets go.
    detached->removeFromParent(false);
    struct Case {
        const char* label;
        std::function<void()> arrange;
    };
    // The order matters: the last case removes the grid that the fixture's layer hangs under, so a
    // case that needs that layer has to come before it. Each arrange runs just before its own
    // checks, not when the list is built.
    const std::vector<Case> cases = {
        {"a layer without transitions", [&] { animations.init(lonely); }},
        {"a layer without a grandparent", [&] { animations.init(detached->getChildByName("LevelAnimationLayer")); }},
        {"the layer gone before the start",
         [&] {
             animations.init(layer);
             grid->removeFromParent();
             harness.step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.arrange();
        int called = 0;
        animations.startTransitionInAnimation([&] { ++called; });
        animations.startTransitionOutAnimation([&] { ++called; });
        EXPECT_EQ(called, 2);
        EXPECT_TRUE(played().empty());
    }
    expectViolation([&] { animations.reparent(nullptr, lonely); }, "Parent and child can't be null");
}

// The grid may be rebuilt while a transition plays: the layer it came from is gone, so it is not
// moved back, and the step waiting for it still goes on at the same frame.
TEST_F(LevelCommonAnimationTest, ATransitionWhoseLayerWentStillCallsBackAtItsEnd) {
    animations.init(layer);
    engine::Node* transition = layer->getChildByName(Animations::m_transitionOutAnimation);
    bool called = false;
    animations.startTransitionOutAnimation([&] { called = true; });
    harness.step(45);
    // The transition hangs under the grid at this point, so removing the layer does not take it
    // along.
    layer->getParent()->removeChildByName(layer->getName(), true);
    harness.step();
    EXPECT_FALSE(called);
    // 45 frames, the single step after the removal and these 44 add up to the full 90.
    EXPECT_EQ(framesUntil([&] { return called; }), 44) << "90 frames in all";
    EXPECT_EQ(transition->getParent(), grid);
}

// Moving a node whose parent is its only owner must not destroy it on the way (the address
// sanitizer reports the use after free otherwise).
TEST_F(LevelCommonAnimationTest, ReparentingKeepsANodeOwnedOnlyByItsParentAlive) {
    engine::Node* from = engine::Node::create();
    engine::Node* to = engine::Node::create();
    engine::Node* child = engine::Node::create();
    scene->addChild(from);
    scene->addChild(to);
    from->addChild(child);
    // The offset gives the position check something to find: the new parent stays at the origin,
    // so the child's own position has to change to keep it at (30, 40) in the world.
    from->setPosition(30, 40);
    harness.step();  // the pool lets go: the parent is the child's only owner
    ASSERT_EQ(child->getReferenceCount(), 1u);
    animations.reparent(to, child);
    EXPECT_EQ(child->getParent(), to);
    // A count of 1 again shows that any hold taken during the move was given back; a higher count
    // would be a leak.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getWorldPosition(), engine::Vec2(30, 40));
}

TEST_F(LevelCommonAnimationTest, AnAnimationChildWithoutTimelineIsABrokenScene) {
    engine::Node* child = engine::Node::create();
    // A missing animation child is accepted, as the bare layers above show. A child that carries
    // the name but has no timeline is a violation instead.
    child->setName(Animations::m_triggerAnimation);
    engine::Node* broken = engine::Node::create();
    broken->addChild(child);
    scene->addChild(broken);
    expectViolation([&] { animations.init(broken); }, "ActionTimeline not found");
}

TEST_F(LevelCommonAnimationTest, ADiscardedSceneLeavesNoTimeline) {
    animations.init(layer);
    grid->removeFromParent();
    // No new init follows the removal, so the manager has to notice by itself that its layer is
    // gone and treat it like a missing one.
    harness.step(1);
    EXPECT_EQ(animations.getTransitionOutAnimationDuration(), 0.0f);
    int called = 0;
    animations.startTriggerAnimation([&] { ++called; });
    EXPECT_EQ(called, 1);
}

TEST_F(LevelCommonAnimationTest, AParticleReloadFrameRestartsItsParticles) {
    animations.init(layer);
    auto* glow = dynamic_cast<engine::ParticleSystem*>(
        layer->getChildByName(Animations::m_triggerAnimation)->getChildByName("glow"));
    ASSERT_NE(glow, nullptr);
    // Only the difference counts, since the particles may have been reset before the animation
    // starts.
    const unsigned before = glow->getResetCount();
    animations.startTriggerAnimation([] {});
    harness.step(9);
    EXPECT_EQ(glow->getResetCount(), before);
    // Frame 9 passes without a reset and frame 11 has exactly one, so the reload happens on the
    // tenth or eleventh step.
    harness.step(2);
    EXPECT_EQ(glow->getResetCount(), before + 1);
}

class LevelRandomAnimationTest : public LevelCommonAnimationTest {
protected:
    // The members are built before this body runs, so the random manager receives the common one
    // before it has a layer.
    LevelRandomAnimationTest() { animations.init(layer); }
    void spins(int count) {
        for (int spin = 0; spin < count; ++spin) {
            random.startSpin();
            harness.step(40);
        }
    }

    LevelRandomAnimationManager random{animations};
};

TEST_F(LevelRandomAnimationTest, TheRandomAnimationPlaysEveryNthSpin) {
    random.setSpinCountToShowLevelRandomAnimation(3);
    spins(2);
    EXPECT_EQ(playsOf("Anim_Random"), 0);
    spins(4);
    // Six spins in all: the third and the sixth play, and each play sets the counter back to 0.
    EXPECT_EQ(playsOf("Anim_Random"), 2);
    EXPECT_EQ(random.getSpinCounter(), 0);
}

// A level whose count lies below the count carried over from the previous level plays the
// animation at its next spin; a count of 0 never plays it.
TEST_F(LevelRandomAnimationTest, ACountBelowTheCarriedOverSpinsPlaysAtTheNextSpin) {
    spins(7);
    EXPECT_EQ(playsOf("Anim_Random"), 0) << "no count set";
    random.setSpinCountToShowLevelRandomAnimation(5);
    // Setting the count keeps the counter. The next spin is the eighth, already past 5, so a test
    // for equality would miss it.
    EXPECT_EQ(random.getSpinCounter(), 7);
    spins(1);
    EXPECT_EQ(playsOf("Anim_Random"), 1);
    EXPECT_EQ(random.getSpinCounter(), 0);
}

}  // namespace
