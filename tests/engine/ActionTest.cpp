/*
 * Checks when actions step, in which order, and what values they leave, using frames of 1/60 s.
 * ActionTest steps a private ActionManager directly; its frame counter is the clock that probes
 * write down, so an expected time of 0.25 s reads as frame 15. Ticker and Napper write their names
 * to a log, which shows who was stepped while callbacks add, remove or idle actions in the middle
 * of a phase. ActionFrameTest and AnimateTest go through the Director's whole frame instead, where
 * the moment of running an action decides its first step. An action that is examined after it
 * ended is usually held in a RefPtr, since the manager gives up its reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/testing/EngineTest.h"
#include "engine/textures/Animation.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {
namespace {

// Expected frame numbers are seconds × 60: 0.1 s is 6 frames, 0.75 s is 45.
constexpr float kDt = 1.0f / 60.0f;

// Drives a manager of its own one action phase at a time, as the Director's step 5 does.
class ActionTest : public ::testing::Test {
protected:
    // The manager is made with new, so the fixture owns one reference and gives it back in the
    // destructor.
    ActionTest() : m_manager(new ActionManager()), m_node(Node::create()) {}
    // Actions are taken off their targets before the manager and the node are released, and the
    // pool is drained last. The assertion handler is reset because one test installs a throwing
    // one that must not reach later tests.
    ~ActionTest() override {
        m_manager->removeAllActionsFromTarget(m_node.get());
        for (Node* extra : m_extraTargets) m_manager->removeAllActionsFromTarget(extra);
        m_manager->release();
        m_node = nullptr;
        AutoreleasePool::current()->drain();
        setAssertionHandler({});
    }

    // Without a target the action goes to m_node. Other targets are noted so that teardown can
    // stop their actions too. The action is added unpaused and handed back for chaining.
    Action* run(Action* action, Node* target = nullptr) {
        if (target != nullptr && target != m_node.get()) m_extraTargets.push_back(target);
        m_manager->addAction(action, target != nullptr ? target : m_node.get(), false);
        return action;
    }
    void stopAll(Node* target) { m_manager->removeAllActionsFromTarget(target); }
    // Runs one action phase and counts it.
    void frame() {
        // Counted before the update, so that a callback inside the first phase reads 1.
        ++m_frame;
        m_manager->update(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frame numbers (1-based) at which a probe fires.
    CallFunction* probe(std::vector<int>& into) {
        // Holds a reference to the vector, which must live as long as the action can still fire.
        return CallFunction::create([this, &into] { into.push_back(m_frame); });
    }
    // Steps until the action is no longer running; returns the frame it finished in.
    int framesUntilDone(Action* action, int limit = 1000) {
        // The extra reference lets isRunning be asked after the manager has dropped the action.
        // Both the limit and the result use m_frame, which keeps running, so a caller that wants a
        // duration sets it to 0 first.
        RefPtr<Action> held(action);
        while (held->isRunning() && m_frame < limit) frame();
        return m_frame;
    }

    // Owned through the reference from new; no RefPtr looks after it.
    ActionManager* m_manager;
    RefPtr<Node> m_node;
    // Plain pointers that own nothing. Teardown hands each of them to the manager, so a test that
    // frees such nodes itself must clear the list first.
    std::vector<Node*> m_extraTargets;
    int m_frame = 0;
};

TEST_F(ActionTest, CallRunsInTheNextActionPhaseNeverInsideRun) {
    std::vector<int> calls;
    run(probe(calls));
    // Adding an action must not execute it, not even an instant one.
    EXPECT_TRUE(calls.empty());
    frame();
    EXPECT_EQ(calls, std::vector<int>{1});
    // More frames show that a finished call does not fire a second time.
    frames(3);
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST_F(ActionTest, ActionsRunFromAnActionPhaseStartInTheNextOne) {
    std::vector<int> inner;
    std::vector<int> moved;
    run(CallFunction::create([&] {
        // These are added while the manager is in the middle of frame 1, so their first step
        // belongs to frame 2, whatever their place in the list.
        run(probe(inner));
        run(MoveBy::create(1.0f, Vec2(60, 0)));
        moved.push_back(static_cast<int>(m_node->getPositionX()));
    }));
    frame();
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(m_node->getPositionX(), 0);
    frame();
    EXPECT_EQ(inner, std::vector<int>{2});
    // The first step advances by a full frame.
    EXPECT_NEAR(m_node->getPositionX(), 1.0f, 1e-4f);
}

// Durations are compared as exact frame numbers. Adding up 1/60 as a float is not exact, so
// rounding must not push a 1 s action into frame 61. Zero-length actions still need one phase to
// finish.
TEST_F(ActionTest, TimingTable) {
    struct Case {
        const char* label;
        // A factory, so that the action is created only when its case is reached.
        std::function<FiniteAction*()> make;
        int finishesInFrame;
    };
    const Case cases[] = {
        {"delay 1.0 s", [] { return Delay::create(1.0f); }, 60},
        {"delay 0", [] { return Delay::create(0.0f); }, 1},
        {"delay 0.5 s", [] { return Delay::create(0.5f); }, 30},
        {"call", [] { return CallFunction::create([] {}); }, 1},
        {"sequence 0.25 + 0.75", [] { return Sequence::create(Delay::create(0.25f), Delay::create(0.75f)); }, 60},
        {"spawn of one", [] { return Spawn::create(MoveBy::create(0.5f, Vec2(1, 1))); }, 30},
        {"spawn lasts its longest part",
         [] { return Spawn::create(Delay::create(0.2f), FadeTo::create(1.0f, 0), Delay::create(0.5f)); }, 60},
        {"repeat 3 of 0.1 s", [] { return Repeat::create(Delay::create(0.1f), 3); }, 18},
        {"tint of duration 0", [] { return TintTo::create(0, 1, 2, 3); }, 1},
        {"call given a duration of 0.5 s",
         [] {
             // An instant action with a duration occupies that time: 0.5 s keeps it running until
             // frame 30.
             auto* call = CallFunction::create([] {});
             call->setDuration(0.5f);
             return call;
         },
         30},
        {"eased move", [] { return EaseSineInOut::create(MoveBy::create(0.75f, Vec2(3, 0))); }, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // framesUntilDone returns the running frame number, so each case has to count from zero.
        m_frame = 0;
        FiniteAction* action = c.make();
        run(action);
        EXPECT_EQ(framesUntilDone(action), c.finishesInFrame);
    }
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextPart) {
    run(Sequence::create(MoveBy::create(0.05f, Vec2(30, 0)), MoveBy::create(0.1f, Vec2(0, 60))));
    // 0.05 s is three frames. If time were lost where the two moves join, y would still be 0 in
    // frame 4; it must be 60 × (1/60) / 0.1 = 10.
    frames(3);
    EXPECT_NEAR(m_node->getPositionX(), 30.0f, 1e-3f);  // 0.05 s reached exactly in frame 3
    EXPECT_NEAR(m_node->getPositionY(), 0.0f, 1e-3f);
    frame();
    // 4/60 s: the second move has run 1/60 s of its 0.1 s.
    EXPECT_NEAR(m_node->getPositionY(), 10.0f, 1e-3f);
}

TEST_F(ActionTest, InstantPartsAtABoundaryActInThatStep) {
    std::vector<int> a, b, c;
    run(Sequence::create({Delay::create(0.1f), probe(a), probe(b), Delay::create(0.1f), probe(c)}));
    // Each delay is 6 frames. If the two calls in the middle took a frame each, the last one would
    // fire in frame 14 and not in 12.
    frames(20);
    EXPECT_EQ(a, std::vector<int>{6});
    EXPECT_EQ(b, std::vector<int>{6});
    EXPECT_EQ(c, std::vector<int>{12});
}

TEST_F(ActionTest, InstantActionWithADurationActsAtTheStartOfItsSlot) {
    std::vector<int> first, second;
    auto* slow = probe(first);
    // The call fires when its slot begins and the slot then lasts 30 frames, so the next part
    // waits until frame 30.
    slow->setDuration(0.5f);
    run(Sequence::create(slow, probe(second)));
    frames(40);
    EXPECT_EQ(first, std::vector<int>{1});
    EXPECT_EQ(second, std::vector<int>{30});
}

TEST_F(ActionTest, RepeatRunsItsActionAgainEachCycle) {
    std::vector<int> calls;
    Action* repeat = run(Repeat::create(Sequence::create(Delay::create(0.1f), probe(calls)), 3));
    // Three cycles of 6 frames each: no frame may be lost between one cycle and the next.
    EXPECT_EQ(framesUntilDone(repeat), 18);
    EXPECT_EQ(calls, (std::vector<int>{6, 12, 18}));
}

TEST_F(ActionTest, SpeedMayChangeEveryFrame) {
    // The inner move covers 120 units in 1 s, so 2 a frame at speed 1 and 6 at speed 3: x is 2,
    // then 8. At an average speed of 2 the 1 s takes 30 frames.
    auto* speed = Speed::create(MoveBy::create(1.0f, Vec2(120, 0)), 1.0f);
    run(speed);
    RefPtr<Speed> held(speed);
    int frameNumber = 0;
    while (held->isRunning() && frameNumber < 100) {
        speed->setSpeed(frameNumber % 2 == 0 ? 1.0f : 3.0f);  // averages 2
        frame();
        ++frameNumber;
        if (frameNumber == 1) {
            EXPECT_NEAR(m_node->getPositionX(), 2.0f, 1e-3f);
        } else if (frameNumber == 2) {
            EXPECT_NEAR(m_node->getPositionX(), 8.0f, 1e-3f);
        }
    }
    EXPECT_EQ(frameNumber, 30);
    EXPECT_EQ(m_node->getPositionX(), 120.0f);
}

// The comparisons have no tolerance, so the last step must set the end value itself; a sum of
// small steps would miss it by rounding.
TEST_F(ActionTest, EndValuesAreExact) {
    struct Case {
        const char* label;
        std::function<void(Node&)> prepare;
        std::function<FiniteAction*()> make;
        std::function<void(const Node&)> check;
    };
    // Absolute and relative actions differ in what they leave: a turn to 10 from 350 ends on 10
    // and not on 370, while a turn by -400 from 15 keeps -385. A relative bezier adds its end
    // point to the start of (5, 5).
    const Case cases[] = {
        {"move to", [](Node& n) { n.setPosition(1.3f, -7.1f); },
         [] { return MoveTo::create(1.0f / 3.0f, Vec2(10.1f, 33.3f)); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10.1f, 33.3f)); }},
        {"move by", [](Node& n) { n.setPosition(0.1f, 0.2f); },
         [] { return MoveBy::create(0.7f, Vec2(0.3f, -0.7f)); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(0.1f + 0.3f, 0.2f - 0.7f)); }},
        {"scale to", [](Node& n) { n.setScale(0.3f); }, [] { return ScaleTo::create(0.45f, 1.7f, 0.9f); },
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 1.7f);
             EXPECT_EQ(n.getScaleY(), 0.9f);
         }},
        {"scale by", [](Node& n) { n.setScale(0.5f); }, [] { return ScaleBy::create(0.3f, 3.0f); },
         [](const Node& n) { EXPECT_EQ(n.getScale(), 1.5f); }},
        {"rotate to the shorter way", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(0.5f, 10); },
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 10.0f); }},
        {"rotate by", [](Node& n) { n.setRotation(15); }, [] { return RotateBy::create(0.5f, -400); },
         [](const Node& n) { EXPECT_EQ(n.getRotation(), -385.0f); }},
        {"fade to", [](Node& n) { n.setOpacity(10); }, [] { return FadeTo::create(0.3f, 77); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 77); }},
        {"fade in", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(0.3f); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"fade out", [](Node& n) { n.setOpacity(255); }, [] { return FadeOut::create(0.3f); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"tint to", [](Node& n) { n.setColor(Color3B(255, 0, 100)); }, [] { return TintTo::create(0.4f, 3, 250, 99); },
         [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B(3, 250, 99)); }},
        {"bezier to", [](Node& n) { n.setPosition(5, 5); },
         [] { return BezierTo::create(0.6f, BezierConfig{{0, 100}, {100, 100}, {100.7f, 0.3f}}); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100.7f, 0.3f)); }},
        {"bezier by", [](Node& n) { n.setPosition(5, 5); },
         [] { return BezierBy::create(0.6f, BezierConfig{{0, 100}, {100, 100}, {100.7f, 0.3f}}); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(5 + 100.7f, 5 + 0.3f)); }},
        {"place", [](Node& n) { n.setPosition(5, 5); }, [] { return Place::create(Vec2(-2, 3)); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(-2, 3)); }},
        {"eased back out overshoots but ends exactly", [](Node& n) { n.setPosition(0, 0); },
         [] { return EaseBackOut::create(MoveTo::create(0.5f, Vec2(33.3f, 0))); },
         [](const Node& n) { EXPECT_EQ(n.getPositionX(), 33.3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases share one node, so each sets the starting value it depends on.
        c.prepare(*m_node);
        FiniteAction* action = c.make();
        run(action);
        // m_frame is not reset here. The cases add up to about 350 frames; if new ones took the
        // sum past the limit of 1000, their actions would be cut short.
        framesUntilDone(action);
        c.check(*m_node);
    }
}

TEST_F(ActionTest, IntermediateValuesFollowTheCurve) {
    // Three actions work on one node at once, each on its own property, and all are halfway after
    // 30 frames.
    m_node->setRotation(350);
    run(RotateTo::create(1.0f, 10));  // +20° across 0
    run(BezierBy::create(1.0f, BezierConfig{{0, 100}, {100, 100}, {100, 0}}));
    run(EaseIn::create(FadeTo::create(1.0f, 0), 2.0f));
    frames(30);
    // 350 + 20 × 0.5 = 360: the angle passes 360 without being wrapped to 0 on the way.
    EXPECT_NEAR(m_node->getRotation(), 360.0f, 1e-3f);
    // B(0.5) of (0,0) (0,100) (100,100) (100,0) is (50, 75).
    EXPECT_NEAR(m_node->getPositionX(), 50.0f, 1e-3f);
    EXPECT_NEAR(m_node->getPositionY(), 75.0f, 1e-3f);
    // Progress 0.5² = 0.25 of the way from 255 to 0.
    EXPECT_EQ(m_node->getOpacity(), 191);
}

TEST_F(ActionTest, OvershootingEasesGoPastTheEndOfMovesScalesAndTurnsBeforeSettling) {
    m_node->setPosition(0, 0);
    FiniteAction* move = EaseBackOut::create(MoveTo::create(0.5f, Vec2(100, 0)));
    FiniteAction* scale = EaseBackOut::create(ScaleTo::create(0.5f, 2.0f));
    FiniteAction* turn = EaseBackOut::create(RotateBy::create(0.5f, 90));
    run(move);
    run(scale);
    run(turn);
    float furthest = 0;
    float largest = 0;
    float turned = 0;
    // The three actions have the same length, so the end of the move is the end of all.
    while (!move->isDone()) {
        frames(1);
        furthest = std::max(furthest, m_node->getPositionX());
        largest = std::max(largest, m_node->getScaleX());
        turned = std::max(turned, m_node->getRotation());
    }
    // Back-out overshoots by about a tenth of the way.
    EXPECT_GT(furthest, 105.0f);
    // The limits lie near half of the expected overshoot: 5 of 10 units for the move, 4 of 9
    // degrees for the turn.
    EXPECT_GT(largest, 2.05f);
    EXPECT_GT(turned, 94.0f);
    EXPECT_EQ(m_node->getPositionX(), 100.0f);
    EXPECT_EQ(m_node->getScaleX(), 2.0f);
    EXPECT_EQ(m_node->getRotation(), 90.0f);
}

TEST_F(ActionTest, StoppingFromInsideASequenceCallStopsTheRest) {
    std::vector<int> later;
    // The first part removes the sequence that is just being stepped. The probe right behind it
    // would act in the same step, so the sequence has to notice the stop before going on.
    auto* sequence = Sequence::create(
        {CallFunction::create([this] { stopAll(m_node.get()); }), probe(later), Delay::create(0.1f), probe(later)});
    RefPtr<Action> held(sequence);
    run(sequence);
    frames(10);
    EXPECT_TRUE(later.empty());
    EXPECT_FALSE(held->isRunning());
    EXPECT_EQ(m_manager->getNumberOfRunningActionsInTarget(m_node.get()), 0u);
}

TEST_F(ActionTest, StoppingAnotherActionFromACallbackSkipsIt) {
    std::vector<int> victim;
    // Held by the test, because the manager's reference goes when the callback removes the action.
    RefPtr<Action> target(probe(victim));
    // Runs first on the same target, so the removal happens before the victim's turn in that
    // phase.
    run(CallFunction::create([&] { m_manager->removeAction(target.get()); }));
    run(target.get());
    frame();
    EXPECT_TRUE(victim.empty());
    EXPECT_FALSE(target->isRunning());
}

TEST_F(ActionTest, TagLookupAndIsRunningAfterCompletion) {
    auto* delay = Delay::create(0.1f);
    delay->setTag(7);
    RefPtr<Action> held(delay);
    run(delay);
    EXPECT_TRUE(delay->isRunning());
    EXPECT_EQ(m_manager->getActionByTag(7, m_node.get()), delay);
    EXPECT_EQ(m_manager->getActionByTag(8, m_node.get()), nullptr);
    // 0.1 s is 6 frames: after five the action can still be found, after the sixth it is gone.
    frames(5);
    EXPECT_EQ(m_manager->getActionByTag(7, m_node.get()), delay);
    frame();
    EXPECT_FALSE(held->isRunning());
    EXPECT_EQ(m_manager->getActionByTag(7, m_node.get()), nullptr);
    // The pool still has a reference from creation; only after the drain does the count show
    // whether the manager let go.
    AutoreleasePool::current()->drain();
    EXPECT_EQ(held->getReferenceCount(), 1u);  // only ours: the manager released it
}

TEST_F(ActionTest, RemoveByTagRemovesTheFirstOrAll) {
    for (int i = 0; i < 3; ++i) {
        auto* delay = Delay::create(1.0f);
        // Tags are 3, 3 and 4: removing one action with tag 3 leaves two, removing the rest with
        // tag 3 leaves only the 4.
        delay->setTag(i == 2 ? 4 : 3);
        run(delay);
    }
    m_manager->removeActionByTag(3, m_node.get());
    EXPECT_EQ(m_manager->getNumberOfRunningActionsInTarget(m_node.get()), 2u);
    m_manager->removeAllActionsByTag(3, m_node.get());
    EXPECT_EQ(m_manager->getNumberOfRunningActionsInTarget(m_node.get()), 1u);
    EXPECT_NE(m_manager->getActionByTag(4, m_node.get()), nullptr);
}

TEST_F(ActionTest, PausedTargetsNeitherStepNorAdvance) {
    auto* move = MoveBy::create(1.0f, Vec2(60, 0));
    run(move);
    frames(30);
    m_manager->pauseTarget(m_node.get());
    EXPECT_TRUE(m_manager->isTargetPaused(m_node.get()));
    // The pause is far longer than the move, so any time that leaked through would have finished
    // it. The move stays at 30 frames × 1 unit.
    frames(100);
    EXPECT_NEAR(m_node->getPositionX(), 30.0f, 1e-3f);
    m_manager->resumeTarget(m_node.get());
    // Counting again from zero shows that exactly the second half, 30 frames, is left.
    m_frame = 0;
    EXPECT_EQ(framesUntilDone(move), 30);
    EXPECT_EQ(m_node->getPositionX(), 60.0f);
}

TEST_F(ActionTest, ActionsAddedPausedWaitForResume) {
    std::vector<int> calls;
    // The last argument adds the target paused. Five frames pass without a step, and the call
    // fires in the sixth, right after the resume.
    m_manager->addAction(probe(calls), m_node.get(), true);
    frames(5);
    EXPECT_TRUE(calls.empty());
    m_manager->resumeTarget(m_node.get());
    frame();
    EXPECT_EQ(calls, std::vector<int>{6});
}

TEST_F(ActionTest, StepOrderIsTargetArrivalThenRunOrder) {
    RefPtr<Node> first(Node::create());
    RefPtr<Node> second(Node::create());
    std::vector<std::string> order;
    // Stores the order by reference and the text as a pointer, which is enough for string
    // literals.
    auto note = [&order](const char* text) { return CallFunction::create([&order, text] { order.push_back(text); }); };
    run(note("second-1"), second.get());
    run(note("first-1"), first.get());
    run(note("second-2"), second.get());
    run(note("first-2"), first.get());
    frame();
    // The second node got its action first, so both of its actions come before those of the first
    // node, although the run calls alternate.
    EXPECT_EQ(order, (std::vector<std::string>{"second-1", "second-2", "first-1", "first-2"}));
}

// Ten targets arrive in order; some lose all their actions between frames (any number of them,
// up to all), and some of those get a new one: they count as arriving again, after the others.
TEST_F(ActionTest, TargetsThatLeaveAndComeBackStepAfterTheOthers) {
    struct Case {
        std::vector<int> stopped;
        std::vector<int> rerun;  // in run order
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{0}, {0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {{0, 1, 2, 3, 4, 5}, {2, 4}, {6, 7, 8, 9, 2, 4}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 2, 6}, {9, 2, 6}},
        {{1, 3, 5, 7, 9}, {}, {0, 2, 4, 6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stopped));
        std::vector<RefPtr<Node>> targets;
        for (int i = 0; i < 10; ++i) {
            targets.emplace_back(Node::create());
            // 100 s is far more than the few frames stepped here, so a target loses this action
            // only by being stopped.
            run(Delay::create(100.0f), targets.back().get());
        }
        frame();
        for (int i : c.stopped) stopAll(targets[i].get());
        for (int i : c.rerun) run(Delay::create(100.0f), targets[i].get());
        std::vector<int> order;
        for (int i = 0; i < 10; ++i) {
            // A target without actions is skipped, since running the call would make it arrive
            // again. The others keep their place, so adding the calls in index order does not
            // influence the result.
            if (m_manager->getNumberOfRunningActionsInTarget(targets[i].get()) > 0) {
                run(CallFunction::create([&order, i] { order.push_back(i); }), targets[i].get());
            }
        }
        frame();
        EXPECT_EQ(order, c.expected);
        // The calls have finished, so one delay per remaining target is left: six in the second
        // case, from 10 - 6 + 2.
        EXPECT_EQ(m_manager->getNumberOfRunningActions(), c.expected.size());
        for (const RefPtr<Node>& target : targets) stopAll(target.get());
        EXPECT_EQ(m_manager->getNumberOfRunningActions(), 0u);
    }
}

// Notes its name each step and never finishes; the hook runs inside its first step.
class Ticker : public Action {
public:
    // Puts itself into the autorelease pool, so a test can pass a plain new Ticker to run and need
    // not release it.
    Ticker(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {
        autorelease();
    }
    // The hook is not copied.
    Action* clone() const override { return new Ticker(m_name, m_log); }
    bool isDone() const override { return false; }
    void step(float) override {
        // Noted before the hook runs, so a ticker that removes itself still appears in that frame.
        m_log->push_back(m_name);
        if (m_hook) {
            // Moved to a local first: the hook runs once, and it stays alive during the call even
            // if it makes the manager drop this ticker.
            std::function<void()> hook = std::move(m_hook);
            m_hook = nullptr;
            hook();
        }
    }
    std::vector<std::string>* log() const { return m_log; }
    std::function<void()> m_hook;

private:
    std::string m_name;
    // Belongs to the test and must outlive the ticker's steps.
    std::vector<std::string>* m_log;
};

// The names the tickers noted since the last call, in order.
std::string takeNames(std::vector<std::string>& log) {
    // Joins the one-letter names so that a whole frame compares as "abcde". Clearing the log lets
    // the next call return just the next frame.
    std::string text;
    for (const std::string& name : log) text += name;
    log.clear();
    return text;
}

// Target one runs a, b, c and d, target two runs e; b's first step changes the lists. Whatever it
// removes is not stepped again, whatever it adds waits for the next frame, and what it leaves is
// stepped once a frame in its order, however the list moved around it.
TEST_F(ActionTest, ChangesMadeByAStepLeaveEveryOtherActionSteppedOnceInOrder) {
    struct Case {
        const char* name;
        // Called from b's first step with the tickers of target one and the reference to target
        // two's node.
        std::function<void(std::vector<Ticker*>&, RefPtr<Node>&)> change;
        std::string firstFrame;
        std::string secondFrame;
    };
    using Tickers = std::vector<Ticker*>;
    const Case cases[] = {
        {"removes the one before it", [this](Tickers& k, RefPtr<Node>&) { m_manager->removeAction(k[0]); },
         "abcde", "bcde"},
        {"removes itself and the one before",
         [this](Tickers& k, RefPtr<Node>&) {
             // Two entries at or before the current place vanish, yet c must still be the next one
             // stepped, neither skipped nor repeated.
             m_manager->removeAction(k[0]);
             m_manager->removeAction(k[1]);
         },
         "abcde", "cde"},
        {"removes the one after it", [this](Tickers& k, RefPtr<Node>&) { m_manager->removeAction(k[2]); },
         "abde", "abde"},
        {"runs the one after it again",
         [this](Tickers& k, RefPtr<Node>&) {
             // The extra reference carries d over the gap between removing and adding it. Added
             // again it counts as new, so it misses the first frame.
             RefPtr<Action> held(k[3]);
             m_manager->removeAction(k[3]);
             m_manager->addAction(k[3], m_node.get(), false);
         },
         "abce", "abcde"},
        {"runs a new one on its target",
         [this](Tickers& k, RefPtr<Node>&) {
             // f goes to the end of target one, which still comes before target two; hence
             // "abcdfe" and not "abcdef".
             m_manager->addAction(new Ticker("f", k[0]->log()), m_node.get(), false);
         },
         "abcde", "abcdfe"},
        {"stops its whole target", [this](Tickers&, RefPtr<Node>&) { stopAll(m_node.get()); }, "abe",
         "e"},
        {"frees the other target",
         [this](Tickers&, RefPtr<Node>& other) {
             // e has not had its turn yet. Once its target is stopped it must not be reached, so
             // the first frame ends with d.
             stopAll(other.get());
             other = nullptr;
         },
         "abcd", "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        RefPtr<Node> other(Node::create());
        Tickers tickers;
        for (const char* name : {"a", "b", "c", "d"}) {
            tickers.push_back(new Ticker(name, &log));
            run(tickers.back());
        }
        run(new Ticker("e", &log), other.get());
        // Only b gets a hook, so every change happens after a was stepped and before c is.
        tickers[1]->m_hook = [&] { c.change(tickers, other); };
        auto joined = [&log] { return takeNames(log); };
        frame();
        EXPECT_EQ(joined(), c.firstFrame);
        frame();
        EXPECT_EQ(joined(), c.secondFrame);
        // Clears up for the next case: actions go first, then the noted targets, and only then is
        // the pool drained, because teardown must not meet a freed node.
        stopAll(m_node.get());
        if (other != nullptr) stopAll(other.get());
        m_extraTargets.clear();
        AutoreleasePool::current()->drain();
    }
}

// A ticker that can wait, as a timeline that does not play: the frames pass over it uncalled.
class Napper : public Ticker {
public:
    using Ticker::Ticker;
    // Makes setIdle available to the tests: true lets frames pass over the action, false wakes it.
    void nap(bool waiting) { setIdle(waiting); }
};

// Targets a, b and c run a napper each; b waits through a frame, then wakes. It steps in its
// place again: in the frame it woke when that place is still ahead, else from the next frame.
TEST_F(ActionTest, ATargetWhoseActionsWaitedStepsInItsPlaceOnceOneWakes) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Napper*>&)> change;  // before the third frame
        std::string thirdFrame;
    };
    using Nappers = std::vector<Napper*>;
    // The place of b decides the outcome: a comes before it and can still wake it for the same
    // frame, while c comes after it, so b waits for the next frame and the third one reads "ac".
    const Case cases[] = {
        {"woken between frames", [](Nappers& n) { n[1]->nap(false); }, "abc"},
        {"woken by the target before it", [](Nappers& n) { n[0]->m_hook = [&n] { n[1]->nap(false); }; }, "abc"},
        {"woken by the target after it", [](Nappers& n) { n[2]->m_hook = [&n] { n[1]->nap(false); }; }, "ac"},
        {"woken and waiting again before its place",
         [](Nappers& n) {
             // What counts is the state at each one's turn: b is idle again by then and is passed
             // over, while c is awake again and is stepped once.
             n[0]->m_hook = [&n] {
                 n[1]->nap(false);
                 n[1]->nap(true);
                 n[2]->nap(true);
                 n[2]->nap(false);
             };
         },
         "ac"},
        {"the one before it stopped as it wakes",
         [this](Nappers& n) {
             // Removing a's only action during its own step takes that target out of the order; b,
             // awake and next in line, must not be skipped because of it.
             n[1]->nap(false);
             n[0]->m_hook = [this, &n] { m_manager->removeAction(n[0]); };
         },
         "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        std::vector<RefPtr<Node>> targets;
        Nappers nappers;
        for (const char* name : {"a", "b", "c"}) {
            targets.emplace_back(Node::create());
            nappers.push_back(new Napper(name, &log));
            run(nappers.back(), targets.back().get());
        }
        auto joined = [&log] { return takeNames(log); };
        frame();
        EXPECT_EQ(joined(), "abc");
        // b stays registered but is not called, so the second frame reads "ac".
        nappers[1]->nap(true);
        frame();
        EXPECT_EQ(joined(), "ac");
        c.change(nappers);
        frame();
        EXPECT_EQ(joined(), c.thirdFrame);
        // A stopped napper can still be called here, because the pool has not been drained since
        // it was created.
        for (Napper* napper : nappers) napper->nap(false);
        frame();
        // Everyone is back in the original order. Only the last case has removed a, which leaves
        // "bc".
        EXPECT_EQ(joined(), m_manager->getNumberOfRunningActionsInTarget(targets[0].get()) > 0 ? "abc" : "bc");
        for (const RefPtr<Node>& target : targets) stopAll(target.get());
        m_extraTargets.clear();
        AutoreleasePool::current()->drain();
    }
}

TEST_F(ActionTest, RepeatForeverKeepsItsCadenceAndNeverFinishes) {
    std::vector<int> calls;
    RefPtr<Action> forever(RepeatForever::create(Sequence::create(Delay::create(0.25f), probe(calls))));
    run(forever.get());
    // 0.25 s is 15 frames. The fourth call still falls exactly in frame 60, so nothing drifts from
    // cycle to cycle.
    frames(61);
    EXPECT_EQ(calls, (std::vector<int>{15, 30, 45, 60}));
    EXPECT_TRUE(forever->isRunning());
    EXPECT_FALSE(forever->isDone());
}

TEST_F(ActionTest, RepeatForeverInsideASequenceIsAContractViolation) {
    // Turns a broken contract into an exception that the test can catch.
    installThrowingAssertionHandler();
    try {
        // A part that does not end would keep the parts behind it, and the sequence itself, from
        // being finished, so it is refused at creation.
        Sequence::create(Delay::create(1), RepeatForever::create(Delay::create(1)));
        FAIL() << "expected a contract violation";
    } catch (const ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "Sequence cannot contain a RepeatForever or other endless action");
    }
}

TEST_F(ActionTest, TargetedActionMovesTheGivenNode) {
    RefPtr<Node> other(Node::create());
    // The first move goes to the other node although the sequence runs on m_node; the second goes
    // back to m_node. Each takes 6 frames.
    run(Sequence::create(TargetedAction::create(other.get(), MoveBy::create(0.1f, Vec2(5, 0))),
                         MoveBy::create(0.1f, Vec2(0, 7))));
    frames(12);
    EXPECT_EQ(other->getPosition(), Vec2(5, 0));
    EXPECT_EQ(m_node->getPosition(), Vec2(0, 7));
}

TEST_F(ActionTest, VisibilityAndCallWithTargetActions) {
    Node* seen = nullptr;
    // Both parts are instant, so one frame does both, and the call receives the node that the
    // sequence runs on.
    run(Sequence::create({Hide::create(), CallFunctionN::create([&](Node* n) { seen = n; })}));
    frame();
    EXPECT_FALSE(m_node->isVisible());
    EXPECT_EQ(seen, m_node.get());
    run(ToggleVisibility::create());
    frame();
    EXPECT_TRUE(m_node->isVisible());
}

TEST_F(ActionTest, ExecuteIsCallableWithoutRunning) {
    int calls = 0;
    RefPtr<CallFunction> call(CallFunction::create([&] { ++calls; }));
    // Calls the function at once, without a manager or a target.
    call->execute();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(call->getTarget(), nullptr);
}

TEST_F(ActionTest, ClonesAreDeepAndRunIndependently) {
    RefPtr<Node> other(Node::create());
    auto* original = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), EaseQuadIn::create(MoveBy::create(0.1f, Vec2(0, 10))));
    // Cloned before the original runs, then started 6 frames later on another node. If the two
    // shared any part, the second start would disturb the first move.
    RefPtr<Action> copy(original->clone());
    run(original);
    frames(6);
    run(copy.get(), other.get());
    frames(12);
    EXPECT_EQ(m_node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(other->getPosition(), Vec2(10, 10));
    auto* slot = CallFunction::create([] {});
    // The duration is set after creation, so the clone must copy the current value.
    slot->setDuration(0.4f);
    RefPtr<Action> slotCopy(slot->clone());
    EXPECT_EQ(static_cast<FiniteAction*>(slotCopy.get())->getDuration(), 0.4f);
}

// The same rules through the Director's frame: where in the frame an action is run decides the
// action phase of its first step.
class ActionFrameTest : public testing::EngineTest {
protected:
    ActionFrameTest() {
        // The scene's start uses up a frame, so tests measure from frameNumber() and not from
        // zero.
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        harness.step();
        m_node = Node::create();
        m_scene->addChild(m_node);
    }
    // Inside a callback this is the number of the frame in progress, so a first step in the next
    // frame reads start + 1.
    uint64_t frameNumber() const { return Director::getInstance()->getFrameCount(); }
    // Runs a call on the node and records the frame it acts in.
    void runProbe(std::vector<uint64_t>& into) {
        m_node->runAction(CallFunction::create([this, &into] { into.push_back(frameNumber()); }));
    }

    Scene* m_scene = nullptr;
    Node* m_node = nullptr;
};

TEST_F(ActionFrameTest, RunPhaseDecidesTheFirstStep) {
    const uint64_t start = frameNumber();
    std::vector<uint64_t> betweenFrames, fromQueue, fromTimer, fromAction, fromSceneEntry;

    runProbe(betweenFrames);
    EXPECT_TRUE(betweenFrames.empty());  // nothing runs inside runAction
    // Queued functions and timers have their turn before the action phase, so what they run still
    // steps in that frame. What an action runs comes too late for the phase under way and steps
    // one frame later.
    Director::getInstance()->getScheduler()->performFunctionInMainThread([&] { runProbe(fromQueue); });
    m_node->scheduleOnce([&](float) { runProbe(fromTimer); }, 0.0f, "run");
    m_node->runAction(CallFunction::create([&] { runProbe(fromAction); }));
    harness.step();
    EXPECT_EQ(betweenFrames, std::vector<uint64_t>{start + 1});
    EXPECT_EQ(fromQueue, std::vector<uint64_t>{start + 1});
    EXPECT_EQ(fromTimer, std::vector<uint64_t>{start + 1});
    EXPECT_TRUE(fromAction.empty());
    harness.step();
    EXPECT_EQ(fromAction, std::vector<uint64_t>{start + 2});

    // A scene entering at the switch (step 3) runs its first step in that same frame.
    class Entering : public Scene {
    public:
        explicit Entering(std::vector<uint64_t>* into) : m_into(into) {}
        void onEnter() override {
            // The base class enters first; the action is run on the scene afterwards.
            Scene::onEnter();
            runAction(CallFunction::create([this] { m_into->push_back(Director::getInstance()->getFrameCount()); }));
        }

    private:
        std::vector<uint64_t>* m_into;
    };
    // Created with new, so the scene must be initialised and put in the pool by hand.
    auto* next = new Entering(&fromSceneEntry);
    next->init();
    next->autorelease();
    // The switch takes place during the next step, two frames after start, which makes start + 3
    // the frame of entry.
    Director::getInstance()->replaceScene(next);
    harness.step();
    EXPECT_EQ(fromSceneEntry, std::vector<uint64_t>{start + 3});
}

TEST_F(ActionFrameTest, OneSecondDelayRunBetweenFramesEndsInFrameSixty) {
    RefPtr<Action> delay(m_node->runAction(Delay::create(1.0f)));
    // 59 frames are 0.983 s, so the delay must still run; the sixtieth ends it.
    harness.step(59);
    EXPECT_TRUE(delay->isRunning());
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
    harness.step();
    EXPECT_FALSE(delay->isRunning());
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFrameTest, NodeActionCallsReachTheDirectorsManager) {
    auto* tagged = Delay::create(1.0f);
    tagged->setTag(3);
    m_node->runAction(tagged);
    // runAction returns the action, so the tag can be set in the same statement.
    m_node->runAction(Delay::create(1.0f))->setTag(3);
    m_node->runAction(Delay::create(1.0f))->setTag(4);
    // Two actions have tag 3; the lookup gives the one that was run first.
    EXPECT_EQ(m_node->getActionByTag(3), tagged);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 3u);
    m_node->stopActionByTag(3);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 2u);
    m_node->stopAllActionsByTag(3);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
    m_node->stopAction(m_node->getActionByTag(4));
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    int calls = 0;
    m_node->runAction(Sequence::create(Delay::create(0.1f), CallFunction::create([&] { ++calls; })));
    // Stopped before any frame. The ten frames after it are more than the 6 of the delay, so a
    // call that survived would show.
    m_node->stopAllActions();
    harness.step(10);
    EXPECT_EQ(calls, 0);
}

// ---- Animate (frames from the texture module) ----

class AnimateTest : public testing::EngineTest {
protected:
    AnimateTest() {
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        harness.step();
        m_sprite = Sprite::create();
        m_scene->addChild(m_sprite);
        // Frames are compared by identity, so no texture is needed. The original is not among the
        // twelve and cannot be mistaken for one of them.
        m_original = SpriteFrame::create(nullptr, Rect(0, 0, 8, 8));
        m_sprite->setSpriteFrame(m_original.get());
        for (int i = 0; i < 12; ++i) {
            m_frames.pushBack(SpriteFrame::create(nullptr, Rect(static_cast<float>(i) * 10, 0, 10, 10)));
        }
    }
    // Position in m_frames of the frame the sprite shows now, found through the frame object
    // itself.
    long shownIndex() const { return m_frames.getIndex(m_sprite->getSpriteFrame()); }

    Scene* m_scene = nullptr;
    Sprite* m_sprite = nullptr;
    RefPtr<SpriteFrame> m_original;
    RefVector<SpriteFrame> m_frames;
};

TEST_F(AnimateTest, TwelveFramesAtOneSixtiethLastTwoTenthsOfASecond) {
    Animation* animation = Animation::create(m_frames, 1.0f / 60.0f);
    animation->setRestoreOriginalFrame(true);
    RefPtr<Action> animate(m_sprite->runAction(Animate::create(animation)));
    EXPECT_NEAR(static_cast<FiniteAction*>(animate.get())->getDuration(), 0.2f, 1e-6f);
    EXPECT_EQ(m_sprite->getSpriteFrame(), m_original.get());  // running it changes nothing yet
    std::vector<long> shown;
    for (int frame = 1; frame <= 11; ++frame) {
        harness.step();
        shown.push_back(shownIndex());
        EXPECT_TRUE(animate->isRunning()) << frame;
    }
    // After step n the time is n/60 s, so frame n is due and frame 0 is not seen after any step.
    // The twelfth step reaches 0.2 s and puts the original back.
    EXPECT_EQ(shown, (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    harness.step();
    EXPECT_FALSE(animate->isRunning());
    EXPECT_EQ(m_sprite->getSpriteFrame(), m_original.get());
}

TEST_F(AnimateTest, LoopsLayFramesEndToEndAndTheLastFrameStays) {
    RefVector<SpriteFrame> three;
    for (int i = 0; i < 3; ++i) three.pushBack(m_frames.at(static_cast<size_t>(i)));
    // Three frames of 0.1 s, played twice, last 0.6 s or 36 steps, below the loop's limit of 40.
    Animation* animation = Animation::create(three, 0.1f, 2);
    RefPtr<Action> animate(m_sprite->runAction(Animate::create(animation)));
    std::vector<long> shown;
    for (int frame = 0; frame < 40 && animate->isRunning(); ++frame) {
        harness.step();
        if (frame % 6 == 5) shown.push_back(shownIndex());  // after each 0.1 s
    }
    // At 0.3 s the second loop begins, so 0 appears again. At 0.6 s the animation is over and
    // holds its last frame, so the final 2 is repeated and no third loop starts.
    EXPECT_EQ(shown, (std::vector<long>{1, 2, 0, 1, 2, 2}));
    EXPECT_EQ(m_sprite->getSpriteFrame(), m_frames.at(2));  // not restored
}

}  // namespace
}  // namespace engine
