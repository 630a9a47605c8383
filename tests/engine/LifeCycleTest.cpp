/*
 * Checks when a node's work (timers, actions, event listeners) runs, waits, resumes or ends as the
 * node enters, leaves or dies. The fixture puts a scene on the director and steps it once, so a
 * node added to that scene is running at once; harness.step() then advances time by 1/60 second a
 * frame, and ping() fires a custom event between frames. Helpers count the callbacks, so a test
 * compares counts and positions before and after a change in the tree. Node lifetime matters
 * throughout: a created node also has a reference in the autorelease pool, which goes when a frame
 * is stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Logs its life-cycle calls; enter-side entries are written after the base ran, exit-side ones before.
class Probe : public Node {
public:
    // The log is a plain pointer and has to outlive the probe, which writes to it even while
    // leaving the scene.
    static Probe* create(const std::string& name, std::vector<std::string>* log) {
        Probe* probe = createObject<Probe>();
        probe->setName(name);
        probe->m_log = log;
        return probe;
    }
    // The base call enters the children, so they should be running by the time it returns. A child
    // that is not adds a note to the entry, and the comparison of the log then fails.
    void onEnter() override {
        Node::onEnter();
        std::string entry = getName() + ".enter";
        for (Node* child : getChildren()) {
            if (!child->isRunning()) entry += " (child not running)";
        }
        m_log->push_back(entry);
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        m_log->push_back(getName() + ".finish");
    }
    // Logs before the base call, which passes the exit on to the children; that puts the parent's
    // entry ahead of theirs.
    void onExitTransitionDidStart() override {
        m_log->push_back(getName() + ".exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        m_log->push_back(getName() + ".exit");
        Node::onExit();
    }

    Probe() = default;

private:
    std::vector<std::string>* m_log = nullptr;
};

// Endless; its stop() hands its node new work: an action and a listener.
class Handover : public Action {
public:
    static Handover* create(int* pings) {
        Handover* action = createObject<Handover>();
        action->m_pings = pings;
        return action;
    }
    // The copy shares the counter with the action it came from.
    Action* clone() const override { return create(m_pings); }
    bool isDone() const override { return false; }
    // The target is read before the base stop, so the rest does not depend on what that leaves in
    // the action. The listener captures the counter's address instead of this, since it can fire
    // after the action is gone.
    void stop() override {
        Node* node = getOriginalTarget();
        Action::stop();
        node->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(60, 0))));
        int* pings = m_pings;
        auto* listener = CustomEventListener::create("ping", [pings](CustomEvent*) { ++*pings; });
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }

    Handover() = default;

private:
    int* m_pings = nullptr;
};

class LifeCycleTest : public testing::EngineTest {
protected:
    // The single step lets the scene start running before a test adds nodes to it.
    LifeCycleTest() {
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        harness.step();
    }

    // A node that counts its timer, its per-frame update-like action and a custom event.
    struct Busy {
        Node* node = nullptr;
        int timerCalls = 0;
        int eventCalls = 0;
        RefPtr<EventListener> listener;
    };
    // With an interval of 0 the timer fires once a frame, and the move covers 60 points in 60
    // frames. After n frames timerCalls is therefore n and x is about n, up to 60.
    void makeBusy(Busy& busy, Node* node) {
        busy.node = node;
        node->schedule([&busy](float) { ++busy.timerCalls; }, 0.0f, "tick");
        node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
        auto* listener = CustomEventListener::create("ping", [&busy](CustomEvent*) { ++busy.eventCalls; });
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        busy.listener = listener;
    }
    void ping() { Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ping"); }

    Scene* m_scene = nullptr;
};

TEST_F(LifeCycleTest, ChildrenEnterBeforeTheOverrideBodyAndExitAfterIt) {
    std::vector<std::string> log;
    Probe* parent = Probe::create("parent", &log);
    parent->addChild(Probe::create("child", &log));
    m_scene->addChild(parent);
    // No transition is running, so the finish calls follow within addChild() itself. Both passes
    // reach the child before the parent's override logs.
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "parent.enter", "child.finish", "parent.finish"}));
    EXPECT_TRUE(parent->isRunning());

    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"parent.exitStart", "child.exitStart", "parent.exit", "child.exit"}));
}

TEST_F(LifeCycleTest, RemovalWithCleanupStopsActionsTimersAndListeners) {
    Busy busy;
    // The reference keeps the node alive through its removal, so its state can be read afterwards
    // and the same node added again.
    RefPtr<Node> node(Node::create());
    m_scene->addChild(node.get());
    makeBusy(busy, node.get());
    harness.step();
    ping();
    EXPECT_EQ(busy.timerCalls, 1);
    EXPECT_EQ(busy.eventCalls, 1);

    // With cleanup the work is ended, not paused: the action count, the timer's key and the
    // listener's registration all go at once.
    node->removeFromParent(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_FALSE(busy.listener->isRegistered());

    // Nothing comes back when the node enters again.
    m_scene->addChild(node.get());
    // The move had covered one frame when it was stopped, so the check is that x stays where it
    // is, not that it is zero.
    const float x = node->getPositionX();
    harness.step(5);
    ping();
    EXPECT_EQ(busy.timerCalls, 1);
    EXPECT_EQ(busy.eventCalls, 1);
    EXPECT_EQ(node->getPositionX(), x);
}

TEST_F(LifeCycleTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    Busy busy;
    RefPtr<Node> node(Node::create());
    m_scene->addChild(node.get());
    makeBusy(busy, node.get());
    harness.step(30);
    EXPECT_EQ(busy.timerCalls, 30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);

    // Without cleanup the timer and the action stay registered but paused; the 10 frames and the
    // event that follow leave no trace.
    node->removeFromParent(false);
    harness.step(10);
    ping();
    EXPECT_EQ(busy.timerCalls, 30);
    EXPECT_EQ(busy.eventCalls, 0);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_TRUE(node->isScheduled("tick"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    m_scene->addChild(node.get());
    harness.step(30);
    ping();
    EXPECT_EQ(busy.timerCalls, 60);
    EXPECT_EQ(busy.eventCalls, 1);
    // The move needs 60 running frames and gets 30 + 30. Frames spent outside the scene do not
    // count, and a finished move lands exactly on its end.
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(LifeCycleTest, WorkGivenToANodeOutsideTheSceneWaitsUntilItEnters) {
    RefPtr<Node> node(Node::create());
    int calls = 0;
    int timer = 0;
    // The node has not entered a scene, so both the action and the timer are accepted but held
    // back.
    node->runAction(CallFunction::create([&] { ++calls; }));
    node->scheduleOnce([&](float) { ++timer; }, 0.0f, "once");
    harness.step(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(timer, 0);

    m_scene->addChild(node.get());
    EXPECT_EQ(calls, 0);  // entering runs nothing by itself
    harness.step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timer, 1);
}

TEST_F(LifeCycleTest, PauseAffectsOnlyTheNodeItself) {
    Busy parentBusy, childBusy;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    m_scene->addChild(parent);
    makeBusy(parentBusy, parent);
    makeBusy(childBusy, child);
    // Pausing does not reach down the tree: the child keeps its timer, its move and its event, as
    // the counts below show.
    parent->pause();
    harness.step(3);
    ping();
    EXPECT_EQ(parentBusy.timerCalls, 0);
    EXPECT_EQ(parentBusy.eventCalls, 0);
    EXPECT_EQ(parent->getPositionX(), 0.0f);
    EXPECT_EQ(childBusy.timerCalls, 3);
    EXPECT_EQ(childBusy.eventCalls, 1);

    // Actions run on a paused node wait too, until it resumes.
    int calls = 0;
    parent->runAction(CallFunction::create([&] { ++calls; }));
    harness.step();
    EXPECT_EQ(calls, 0);
    parent->resume();
    harness.step();
    EXPECT_EQ(calls, 1);
    // The four frames spent paused are not made up for; the timer fires once for the one frame
    // since resume().
    EXPECT_EQ(parentBusy.timerCalls, 1);
}

TEST_F(LifeCycleTest, DestroyingABusyNodeLeavesNothingBehind) {
    Busy busy;
    Node* node = Node::create();
    m_scene->addChild(node);
    makeBusy(busy, node);
    node->runAction(RepeatForever::create(Sequence::create(Delay::create(0.05f), CallFunction::create([] {}))));
    auto* custom = CustomEventListener::create("ping", [&busy](CustomEvent*) { ++busy.eventCalls; });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(custom, node);
    // The frames also let the pool's references go, which leaves the scene as the node's holder,
    // so the removal below destroys it.
    harness.step(2);
    WeakRef<Node> weak(node);
    node->removeFromParent();
    EXPECT_TRUE(weak.expired());
    // The count is taken after the node's death, and ten more frames must not raise it. eventCalls
    // stays at 0 because both listeners ended before the first ping.
    const int timerCalls = busy.timerCalls;
    harness.step(10);
    ping();
    EXPECT_EQ(busy.timerCalls, timerCalls);
    EXPECT_EQ(busy.eventCalls, 0);
}

TEST_F(LifeCycleTest, CallbacksMayDestroyTheirOwnNodeOrOtherBusyNodes) {
    Node* self = Node::create();
    Node* victim = Node::create();
    m_scene->addChild(self);
    m_scene->addChild(victim);
    harness.step();  // now only the scene holds them
    WeakRef<Node> weakSelf(self), weakVictim(victim);
    // The first target to receive an action steps first; it destroys the other target before its turn.
    self->runAction(CallFunction::create([victim] { victim->removeFromParent(); }));
    victim->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    victim->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    harness.step();
    EXPECT_TRUE(weakVictim.expired());
    // A timer that removes its own node: the node lives until the callback returns.
    self->schedule([self](float) { self->removeFromParent(); }, 0.0f, "leave");
    harness.step();
    EXPECT_TRUE(weakSelf.expired());
    EXPECT_TRUE(weakVictim.expired());
}

TEST_F(LifeCycleTest, RemovingTheTargetFromItsOwnActionIsSafe) {
    Node* node = Node::create();
    m_scene->addChild(node);
    WeakRef<Node> weak(node);
    std::vector<int> after;
    // The delay of 0.05 seconds is about three frames, so ten frames would be enough to reach the
    // last action if the sequence went on after the removal.
    node->runAction(Sequence::create(Delay::create(0.05f), RemoveSelf::create(),
                                     CallFunction::create([&] { after.push_back(1); })));
    harness.step(10);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(after.empty());  // cleanup stopped the rest of the sequence
}

TEST_F(LifeCycleTest, ScheduledUpdatesCallTheOverrideInPriorityOrder) {
    // Needs its log set before the first frame, since update() writes to it without a check. The
    // time step is checked here too, on each call.
    struct Ticker : Node {
        std::vector<std::string>* log = nullptr;
        void update(float dt) override {
            EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
            log->push_back(getName());
        }
    };
    std::vector<std::string> log;
    auto make = [&](const char* name, int priority) {
        auto* ticker = new Ticker();
        ticker->autorelease();
        ticker->setName(name);
        ticker->log = &log;
        m_scene->addChild(ticker);
        ticker->scheduleUpdateWithPriority(priority);
        return ticker;
    };
    // Added in an order that differs from the priorities, so a scheduler that ran them as added
    // would fail. Lower numbers run first: -1, 0, 5.
    make("late", 5);
    Ticker* early = make("early", -1);
    make("default", 0);
    harness.step();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "default", "late"}));
    early->unscheduleUpdate();
    log.clear();
    harness.step();
    EXPECT_EQ(log, (std::vector<std::string>{"default", "late"}));
}

TEST_F(LifeCycleTest, UnscheduleStopsOneTimerAndAllCallbacksStopsEvery) {
    Node* node = Node::create();
    m_scene->addChild(node);
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, 0.0f, "a");
    node->schedule([&](float) { ++b; }, 0.0f, "b");
    harness.step();
    // Timers are told apart by key: a stops at 1 while b goes on to 2 in the next frame.
    node->unschedule("a");
    EXPECT_FALSE(node->isScheduled("a"));
    EXPECT_TRUE(node->isScheduled("b"));
    harness.step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    node->unscheduleAllCallbacks();
    harness.step();
    EXPECT_EQ(b, 2);
}

TEST_F(LifeCycleTest, WorkGivenDuringCleanupWaitsForEntryAndDiesWithTheNode) {
    int pings = 0;
    Node* node = Node::create();
    WeakRef<Node> weak(node);
    m_scene->addChild(node);
    node->runAction(Handover::create(&pings));
    // Starts the action, so that the cleanup has something to stop, and lets the pool's reference
    // to the node go.
    harness.step();

    // Cleanup stops the first action; what its stop gave the node stays, and runs once it enters.
    node->retain();
    node->removeFromParent(true);
    // The one action counted is the endless move that stop() handed over, not the action that was
    // stopped.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    m_scene->addChild(node);
    // From here the scene is the node's holder again, which the last removal relies on.
    node->release();
    harness.step(30);
    ping();
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(pings, 1);

    // Leaving pauses it, entering resumes it, and the node's death drops it.
    node->retain();
    node->removeFromParent(false);
    harness.step(10);
    ping();
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(pings, 1);
    m_scene->addChild(node);
    node->release();
    harness.step(30);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    // Nobody else holds the node now, so leaving without cleanup destroys it while its work is
    // merely paused. It is the node's death that has to drop the move and the listener.
    node->removeFromParent(false);
    EXPECT_TRUE(weak.expired());
    ping();
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

// A caller may hand the scheduler a node by its address alone; the node's exit, entry and death
// still pause, resume and end its timer.
TEST_F(LifeCycleTest, TimersKeyedOnANodesAddressFollowItsExitEntryAndDeath) {
    RefPtr<Node> node(Node::create());
    m_scene->addChild(node.get());
    int calls = 0;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The scheduler may hold other timers already, so the final count is compared with this one
    // and not with zero.
    const size_t timersBefore = scheduler->getTimerCount();
    // The cast drops the node's type and leaves the scheduler a bare address as key; false means
    // the timer starts unpaused.
    scheduler->schedule([&calls](float) { ++calls; }, static_cast<const void*>(node.get()), 0.0f, false, "tick");
    harness.step(3);
    node->removeFromParent(false);
    harness.step(3);
    EXPECT_EQ(calls, 3);
    m_scene->addChild(node.get());
    harness.step(3);
    EXPECT_EQ(calls, 6);
    node->removeFromParent(false);
    // Drops the last reference while the timer is paused. A timer left behind would show in the
    // count below even if it never fired again.
    node = nullptr;
    harness.step(3);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(scheduler->getTimerCount(), timersBefore);
}

}  // namespace
}  // namespace engine
