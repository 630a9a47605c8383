/*
 * Loads a scene with 10,000 nodes that each hold a timer, an action and a listener, runs sixty
 * frames and then takes the tree down in one of three ways. The callbacks count into the fixture's
 * Calls, so the totals show that no call was lost or made twice. After the teardown no BusyNode
 * and no registration may be left, and further frames, events and taps must leave the compared
 * totals unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

constexpr int kGroups = 100;
constexpr int kLeavesPerGroup = 99;  // 100 groups and their leaves: 10,000 nodes
constexpr int kNodes = kGroups * (kLeavesPerGroup + 1);
// Integer division gives 99 / 2 = 49, the odd indices 1 to 97 among 0 to 98, so 4,900 leaves in
// all.
constexpr int kOddLeaves = kGroups * (kLeavesPerGroup / 2);  // their actions end after 0.5 s
constexpr int kFrames = 60;

struct Calls {
    long timers = 0;
    long updates = 0;
    long finished = 0;  // sequences that ran to their end
    long pulses = 0;    // custom events heard
    long touches = 0;
};

// Counts itself and its per-frame updates, so the test can see every node die.
class BusyNode : public Node {
public:
    static BusyNode* create(Calls* calls) {
        BusyNode* node = createObject<BusyNode>();
        // update() uses this pointer without a null check, so it has to be set before the node can
        // be updated.
        node->m_calls = calls;
        return node;
    }
    BusyNode() { ++alive; }
    ~BusyNode() override { --alive; }
    void update(float) override { ++m_calls->updates; }

    // Shared by all runs in the test program, so the test sets it to zero at its start, once per
    // teardown kind.
    static int alive;

private:
    Calls* m_calls = nullptr;
};
int BusyNode::alive = 0;

enum class Teardown { RemovedWithCleanup, ReleasedWithoutCleanup, SceneReplaced };

std::string nameOf(Teardown teardown) {
    switch (teardown) {
        case Teardown::RemovedWithCleanup:
            return "RemovedWithCleanup";
        case Teardown::ReleasedWithoutCleanup:
            return "ReleasedWithoutCleanup";
        case Teardown::SceneReplaced:
            return "SceneReplaced";
    }
    return "?";
}

class SceneScaleTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<Teardown> {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Every node gets an action, an every-frame timer and a scene-graph listener; groups also
    // an update, a forever action and a touch listener, leaves a custom-event listener and
    // either a forever rotation or a sequence that ends after 0.5 s.
    BusyNode* busyNode(bool group, int index) {
        BusyNode* node = BusyNode::create(&calls);
        node->setContentSize(Size(20, 20));
        node->schedule([this](float) { ++calls.timers; }, 0.0f, "tick");
        if (group) {
            node->scheduleUpdate();
            // The two moves cancel out: 4 units right and back within 0.5 s, so the group stays
            // near its place for the tap at the end.
            node->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.25f, Vec2(4, 0)), MoveBy::create(0.25f, Vec2(-4, 0)))));
            auto* touch = TouchListener::create();
            touch->setSwallowTouches(true);
            touch->onTouchBegan = [this](Touch*, Event*) {
                ++calls.touches;
                return true;
            };
            dispatcher()->addEventListenerWithSceneGraphPriority(touch, node);
        } else {
            if (index % 2 == 0) {
                node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
            } else {
                // Ends about frame 30 of the 60 run, after which this action is no longer
                // registered while the node's timer goes on.
                node->runAction(Sequence::create(Delay::create(0.5f), CallFunction::create([this] { ++calls.finished; })));
            }
            dispatcher()->addEventListenerWithSceneGraphPriority(
                CustomEventListener::create("pulse", [this](CustomEvent*) { ++calls.pulses; }), node);
        }
        return node;
    }

    Node* buildTree(Node* parent) {
        Node* tree = Node::create();
        tree->setName("tree");
        parent->addChild(tree);
        for (int g = 0; g < kGroups; ++g) {
            BusyNode* group = busyNode(true, g);
            // A grid of ten columns: group 0 sits at (0, 0), group 1 at (200, 0) and group 10 at
            // (0, 100). At 20 by 20 units the groups are too far apart to overlap.
            group->setPosition(Vec2(static_cast<float>(g % 10) * 200, static_cast<float>(g / 10) * 100));
            // The nodes register their work before they join the running scene, yet each one must
            // still be called in every frame from the first step on.
            tree->addChild(group);
            for (int l = 0; l < kLeavesPerGroup; ++l) {
                group->addChild(busyNode(false, l));
            }
        }
        return tree;
    }

    Calls calls;
};

}  // namespace

TEST_P(SceneScaleTest, TenThousandBusyNodesRunSixtyFramesAndLeaveNothingBehind) {
    BusyNode::alive = 0;
    Scene* scene = harness.runScene();
    Node* tree = buildTree(scene);
    ASSERT_EQ(BusyNode::alive, kNodes);
    engine::testing::Registrations built = harness.registrations();
    // A sequence or a repeated action counts as one, so there is one timer, action and listener
    // per node, 10,000 each, and 100 updates.
    EXPECT_EQ(built.timers, static_cast<size_t>(kNodes));
    EXPECT_EQ(built.updates, static_cast<size_t>(kGroups));
    EXPECT_EQ(built.actions, static_cast<size_t>(kNodes));
    EXPECT_EQ(built.listeners, static_cast<size_t>(kNodes));

    for (int frame = 0; frame < kFrames; ++frame) {
        harness.step();
        dispatcher()->dispatchCustomEvent("pulse");
    }
    EXPECT_TRUE(harness.tapAt(Vec2(10, 10)));
    // 10,000 nodes over 60 frames make 600,000 timer calls; the 9,900 leaves hear 594,000 pulses.
    EXPECT_EQ(calls.timers, static_cast<long>(kNodes) * kFrames);
    EXPECT_EQ(calls.updates, static_cast<long>(kGroups) * kFrames);
    EXPECT_EQ(calls.finished, kOddLeaves);
    EXPECT_EQ(calls.pulses, static_cast<long>(kGroups) * kLeavesPerGroup * kFrames);
    EXPECT_EQ(calls.touches, 1) << "the group on top swallows the touch";
    // Finished sequences are no longer registered: 10,000 - 4,900 = 5,100 actions remain.
    EXPECT_EQ(harness.registrations().actions, static_cast<size_t>(kNodes - kOddLeaves));

    switch (GetParam()) {
        case Teardown::RemovedWithCleanup:
            tree->removeFromParent(true);
            break;
        case Teardown::ReleasedWithoutCleanup: {
            // Paused, then destroyed: the nodes' destructors alone must unregister their work.
            RefPtr<Node> last(tree);
            // `last` holds the tree past its removal and lets go at the closing brace, so the
            // nodes die outside the scene without a cleanup call.
            tree->removeFromParent(false);
            break;
        }
        case Teardown::SceneReplaced:
            harness.runScene();
            break;
    }
    harness.step();
    EXPECT_EQ(BusyNode::alive, 0);
    EXPECT_TRUE(harness.registrations().empty()) << harness.registrations().describe();

    const Calls before = calls;
    harness.step(10);
    dispatcher()->dispatchCustomEvent("pulse");
    harness.tapAt(Vec2(10, 10));
    EXPECT_EQ(calls.timers, before.timers);
    EXPECT_EQ(calls.updates, before.updates);
    EXPECT_EQ(calls.pulses, before.pulses);
    EXPECT_EQ(calls.touches, before.touches);
}

INSTANTIATE_TEST_SUITE_P(Teardowns, SceneScaleTest,
                         ::testing::Values(Teardown::RemovedWithCleanup, Teardown::ReleasedWithoutCleanup,
                                           Teardown::SceneReplaced),
                         [](const ::testing::TestParamInfo<Teardown>& info) { return nameOf(info.param); });
