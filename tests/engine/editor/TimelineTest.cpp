/*
 * Plays timelines on scene nodes step by step and checks frame positions, animated values, events
 * and last-frame callbacks. The fixture runs the timeline of "Anim.csb" on that scene's root but
 * leaves playback to the tests; its callbacks write to shared logs, stamped with a step counter
 * that stepFrames advances. At speed 1 a step moves one timeline frame, so most expected numbers
 * can be worked out by counting. Further tests change, move or remove nodes and timelines during
 * playback, bind tracks to other trees, or call TimelineData::apply directly without a running
 * timeline.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "EditorTest.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using editor_test::EditorTest;
using editor_test::LogCapture;

namespace {

// One delivered event. step is the test's own count and frame is the timeline's position; they
// part as soon as playback loops, pauses or changes speed. The equality operator lets whole logs
// be compared at once, order included.
struct Fired {
    int step;
    std::string event;
    std::string node;  // "" for a track bound to no node
    int frame;
    bool operator==(const Fired& o) const {
        return step == o.step && event == o.event && node == o.node && frame == o.frame;
    }
};

// Found by gtest through the namespace of Fired, so failed comparisons print readable entries.
std::ostream& operator<<(std::ostream& out, const Fired& f) {
    return out << "{" << f.step << ", " << f.event << ", '" << f.node << "', " << f.frame << "}";
}

// "Anim.csb" on the running scene with its own timeline run on its root. Steps are counted from
// the test's first step, so that "step 30" is the 30th frame after play.
class TimelineTest : public EditorTest {
protected:
    // The root joins the running scene before it receives the timeline, and playback is not
    // started. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        EditorTest::SetUp();
        scene = harness.runScene();
        root = SceneLoader::createNode("Anim.csb");
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        timeline = SceneLoader::createTimeline("Anim.csb");
        ASSERT_NE(timeline, nullptr);
        root->runAction(timeline);
        record(timeline);
    }

    // Also used for timelines a test creates itself. Their entries go into the same logs, so tests
    // with two timelines clear the log or stop the first one.
    void record(Timeline* t) {
        t->setFrameEventCallback([this](TimelineEvent* e) {
            events.push_back({steps, e->getEvent(), e->getNode() ? e->getNode()->getName() : "", e->getFrameIndex()});
            // Called after the entry is stored and read, so a hook that moves nodes cannot alter
            // what was recorded.
            if (afterEvent) afterEvent(e);
        });
        t->setLastFrameCallback([this] { lastFrames.push_back(steps); });
    }

    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before stepping, so callbacks inside the step see its number, the first
            // being 1.
            ++steps;
            harness.step();
        }
    }

    std::vector<int> stepsOf(const std::string& event) const {
        std::vector<int> found;
        for (const Fired& f : events) {
            if (f.event == event) found.push_back(f.step);
        }
        return found;
    }

    // Looked up anew on each call among the root's direct children. Once a test has moved or
    // removed the box this no longer finds it, so such tests fetch the pointer beforehand.
    Node* box() const { return root->getChildByName("box"); }

    // Re-parenting without cleanup: the node lives on only because it is held meanwhile.
    static void moveTo(Node* node, Node* newParent) {
        RefPtr<Node> keep(node);
        // With cleanup the node's actions would end, the timeline among them; see
        // RemovalWithCleanupStopsIt.
        node->removeFromParent(false);
        newParent->addChild(node);
    }

    Scene* scene = nullptr;
    Node* root = nullptr;
    // A plain pointer, kept valid by the node the timeline runs on. Tests that take it off that
    // node and use it afterwards hold a RefPtr of their own.
    Timeline* timeline = nullptr;
    int steps = 0;
    std::vector<Fired> events;
    std::vector<int> lastFrames;
    std::function<void(TimelineEvent*)> afterEvent;  // runs after each recorded event
};

}  // namespace

TEST_F(TimelineTest, DescribesItsData) {
    EXPECT_EQ(timeline->getDuration(), 90);
    EXPECT_FLOAT_EQ(timeline->getFrameRate(), 60.0f);
    EXPECT_EQ(timeline->getAnimationNames(), (std::vector<std::string>{"Appear", "Idle", "Backwards"}));
    ASSERT_TRUE(timeline->hasAnimation("Idle"));
    EXPECT_EQ(timeline->getAnimation("Idle")->startFrame, 31);
    EXPECT_EQ(timeline->getAnimation("Idle")->endFrame, 90);
    EXPECT_FALSE(timeline->hasAnimation("idle"));
    EXPECT_EQ(timeline->getTargetSceneId(), "Anim.csb");
    // Running it does not start playback.
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FALSE(timeline->isDone());
}

TEST_F(TimelineTest, AppearOnceCallsBackInStep30AndRestsThere) {
    timeline->play("Appear", false);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_TRUE(events.empty());  // nothing is called inside play

    stepFrames(29);
    EXPECT_TRUE(lastFrames.empty());
    EXPECT_EQ(timeline->getCurrentFrame(), 29);
    stepFrames(1);
    EXPECT_EQ(lastFrames, std::vector<int>{30});
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_FALSE(timeline->isPlaying());
    // After the end the position stays at 30 and no second callback comes.
    stepFrames(10);
    EXPECT_EQ(lastFrames, std::vector<int>{30});
    EXPECT_EQ(timeline->getCurrentFrame(), 30);

    // The start frame's events fire in the first step; events of one frame in track order, each
    // with the node its track is bound to.
    const std::vector<Fired> expected = {
        {1, "Start", "box", 0},      {15, "Mid", "box", 15}, {15, "MarkerMid", "marker", 15},
        {15, "Nobody", "", 15},      {30, "End", "box", 30}, {30, "MarkerEnd", "marker", 30},
    };
    EXPECT_EQ(events, expected);
}

TEST_F(TimelineTest, ValuesFollowTheKeysWithTheirEasing) {
    struct Row {
        int step;
        Vec2 position;
        uint8_t opacity;   // 10 is the file's value: the track sets nothing before its first key
        bool dotVisible;
        Color3B color;
        float rotationX, rotationY;
    };
    // Frames 0 to 30 run evenly for position, rotation and colour. At step 5, a sixth of the way,
    // x is 300/6 = 50 and red is 255 - 42.5 = 212.5, shown as 213, while blue is 42.5, shown as
    // 43: halves round up here.
    const Row rows[] = {
        {0, {0, 0}, 10, false, {255, 0, 0}, 0, 0},
        {5, {50, 10}, 10, false, {213, 0, 43}, 15, 7.5f},
        {15, {150, 30}, 128, true, {128, 0, 128}, 45, 22.5f},
        {30, {300, 60}, 255, true, {0, 0, 255}, 90, 45},
    };
    timeline->play("Appear", false);
    for (const Row& row : rows) {
        // Steps on to the row's absolute step, so the rows must be in ascending order. The first
        // row steps zero times and thus checks the values right after play.
        stepFrames(row.step - steps);
        SCOPED_TRACE(row.step);
        EXPECT_NEAR(box()->getPositionX(), row.position.x, 1e-3);
        EXPECT_NEAR(box()->getPositionY(), row.position.y, 1e-3);
        EXPECT_EQ(box()->getOpacity(), row.opacity);
        EXPECT_EQ(box()->getChildByName("dot")->isVisible(), row.dotVisible);
        EXPECT_EQ(box()->getColor(), row.color);
        EXPECT_NEAR(box()->getRotationSkewX(), row.rotationX, 1e-3);
        EXPECT_NEAR(box()->getRotationSkewY(), row.rotationY, 1e-3);
    }
    // A stepped key holds its value up to the next key; z holds and reorders.
    timeline->pauseAtFrame(39);
    EXPECT_EQ(root->getChildByName("spare")->getLocalZOrder(), 0);
    timeline->pauseAtFrame(40);
    EXPECT_EQ(root->getChildByName("spare")->getLocalZOrder(), 5);
    timeline->pauseAtFrame(59);
    EXPECT_FLOAT_EQ(box()->getRotationSkewX(), 90);
    timeline->pauseAtFrame(60);
    EXPECT_FLOAT_EQ(box()->getRotationSkewX(), 180);
    // Picture keys change the sprite's frame.
    EXPECT_EQ(box()->getContentSize(), Size(24, 24));
    // Going back must also restore the earlier picture, so the size returns from 24 to 12.
    timeline->pauseAtFrame(10);
    EXPECT_EQ(box()->getContentSize(), Size(12, 12));
}

TEST_F(TimelineTest, LoopCallsBackOncePerCycleOf31Steps) {
    timeline->play("Appear", true);
    stepFrames(92);
    // Frames 0 to 30 are 31 positions, and returning to frame 0 takes a step of its own. The first
    // round starts on frame 0 and ends in step 30; step 31 lands on frame 0 again, giving Start at
    // 31 and 62, Mid at 31 + 15 = 46 and the next end at 61.
    EXPECT_EQ(lastFrames, (std::vector<int>{30, 61, 92}));
    EXPECT_EQ(stepsOf("Start"), (std::vector<int>{1, 31, 62}));
    EXPECT_EQ(stepsOf("Mid"), (std::vector<int>{15, 46, 77}));
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, PauseAtFrameAppliesWithoutEvents) {
    // Values are set within the call, with no step needed. Neither the jump over Start nor the
    // arrival on Mid's frame may produce an event, then or in later steps.
    timeline->pauseAtFrame(15);
    EXPECT_EQ(box()->getPosition(), Vec2(150, 30));
    EXPECT_TRUE(box()->getChildByName("dot")->isVisible());
    EXPECT_FALSE(timeline->isPlaying());
    stepFrames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(lastFrames.empty());
}

TEST_F(TimelineTest, StartAboveEndLandsOnTheEndAndCallsBackNextStep) {
    timeline->play("Backwards", false);  // 90 .. 61
    // With the start above the end, the range shrinks to the end frame alone, so start, end and
    // current frame are all 61 before any step.
    EXPECT_EQ(timeline->getCurrentFrame(), 61);
    EXPECT_EQ(timeline->getStartFrame(), 61);
    EXPECT_EQ(timeline->getEndFrame(), 61);
    EXPECT_NEAR(box()->getPositionY(), 29, 1e-3);  // frame 61's value, at once
    EXPECT_TRUE(lastFrames.empty());
    stepFrames(1);
    // The frame's events and the last-frame callback both come in the first step, after which
    // playback is over.
    EXPECT_EQ(events, (std::vector<Fired>{{1, "IdleEdge", "box", 61}}));
    EXPECT_EQ(lastFrames, std::vector<int>{1});
    EXPECT_FALSE(timeline->isPlaying());

    // A one-frame range behaves the same way.
    timeline->playRange(20, 20, false);
    EXPECT_EQ(box()->getOpacity(), 255);
    stepFrames(1);
    EXPECT_EQ(lastFrames, (std::vector<int>{1, 2}));
}

TEST_F(TimelineTest, SpeedTwoHalvesTheTime) {
    timeline->setSpeed(2);
    timeline->play("Appear", false);
    // Two frames per step: after 14 steps the position is 28, and the 15th reaches 30.
    stepFrames(14);
    EXPECT_TRUE(lastFrames.empty());
    stepFrames(1);
    EXPECT_EQ(lastFrames, std::vector<int>{15});
    EXPECT_EQ(stepsOf("Mid"), std::vector<int>{8});  // frames 15 and 16 are both reached in step 8
    EXPECT_EQ(stepsOf("End"), std::vector<int>{15});

    // Speed 0 freezes it.
    timeline->play("Appear", false);
    timeline->setSpeed(0);
    stepFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    // A frozen timeline still counts as playing; it has neither stopped nor reached its end.
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, CallbackThatReplacesItself) {
    timeline->setLastFrameCallback([this] {
        lastFrames.push_back(steps);
        // Replaces the callback from inside itself. The replacement logs negative steps, so the
        // result tells which of the two was called: the old one in step 30, the new one from step
        // 61 on.
        timeline->setLastFrameCallback([this] { lastFrames.push_back(-steps); });
    });
    timeline->play("Appear", true);
    stepFrames(92);
    EXPECT_EQ(lastFrames, (std::vector<int>{30, -61, -92}));
}

TEST_F(TimelineTest, CallbackThatPlaysAnotherAnimation) {
    timeline->setLastFrameCallback([this] {
        lastFrames.push_back(steps);
        // The size check limits this to the first end. Without it the end of Idle would start Idle
        // again.
        if (lastFrames.size() == 1) timeline->play("Idle", false);
    });
    timeline->play("Appear", false);
    stepFrames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 31);  // set inside the callback
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(box()->getContentSize(), Size(24, 24));
    EXPECT_TRUE(stepsOf("IdleEdge").empty());
    stepFrames(59);
    // Idle begins at frame 31 in step 30, so from there the frame is the step plus one: IdleEdge
    // at frame 61 comes in step 60 and the end at frame 90 in step 89.
    EXPECT_EQ(stepsOf("IdleEdge"), std::vector<int>{60});
    EXPECT_EQ(lastFrames, (std::vector<int>{30, 89}));
    EXPECT_EQ(timeline->getCurrentFrame(), 90);
}

TEST_F(TimelineTest, CallbackThatRemovesItsNodeEndsTheTimeline) {
    // Removing the root also ends its actions; this reference keeps the timeline readable
    // afterwards.
    RefPtr<Timeline> keep(timeline);
    timeline->setLastFrameCallback([this] {
        lastFrames.push_back(steps);
        root->removeFromParent();
    });
    // Looping is on, so without the removal there would be another callback within a longer run
    // and the timeline would still be playing. Here it has to be stopped for good after step 30.
    timeline->play("Appear", true);
    stepFrames(40);
    EXPECT_EQ(lastFrames, std::vector<int>{30});
    EXPECT_FALSE(keep->isRunning());
    EXPECT_FALSE(keep->isPlaying());
    EXPECT_EQ(stepsOf("MarkerEnd"), std::vector<int>{30});  // the events before the callback fired
}

TEST_F(TimelineTest, StopInsideAnEventEndsTheStep) {
    // Takes the place of the recording callback from SetUp. The node name is left blank because
    // this test does not compare it.
    timeline->setFrameEventCallback([this](TimelineEvent* e) {
        events.push_back({steps, e->getEvent(), "", e->getFrameIndex()});
        if (e->getEvent() == "Mid") timeline->stop();
    });
    timeline->play("Appear", false);
    stepFrames(20);
    // Mid, MarkerMid and Nobody all sit on frame 15. Stopping during the first drops the other
    // two, although they belong to the same step.
    ASSERT_EQ(events.size(), 2u);  // Start, Mid; MarkerMid and Nobody never fire
    EXPECT_EQ(events[1].event, "Mid");
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_TRUE(timeline->isRunning());  // stopping playback leaves it on its node
    timeline->resume();                  // nothing to resume after stop
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, WaitingTimelineStartedByAnotherActionStepsInOrderOfItsNodesActions) {
    // Started by an action after it in its node's list: this frame has passed it already.
    root->runAction(CallFunction::create([this] { timeline->play("Appear", false); }));
    // In this step the timeline has its turn while still waiting, and the call that plays it runs
    // afterwards. Its first frame is thus handled one step later.
    stepFrames(1);
    EXPECT_TRUE(events.empty());
    stepFrames(1);
    EXPECT_EQ(stepsOf("Start"), std::vector<int>{2});

    // Started by an action before it: it steps in the same frame.
    events.clear();
    Timeline* second = SceneLoader::createTimeline("Anim.csb");
    ASSERT_NE(second, nullptr);
    // Silences the first timeline, so the log below can hold entries of the second alone.
    timeline->stop();
    root->runAction(CallFunction::create([second] { second->play("Appear", false); }));
    root->runAction(second);
    record(second);
    stepFrames(1);
    EXPECT_EQ(stepsOf("Start"), std::vector<int>{3});
}

TEST_F(TimelineTest, WaitingNodeStartedByAnotherNodesActionStepsThatFrameOnlyWhenItComesAfter) {
    // The root received its first action before `caller`: when caller's call starts the root's
    // timeline, this frame has passed the root already.
    Node* caller = Node::create();
    scene->addChild(caller);
    // The call is the first action caller receives, and that happens after the root received its
    // own in SetUp; this order decides the result.
    caller->runAction(CallFunction::create([this] { timeline->play("Appear", false); }));
    stepFrames(1);
    EXPECT_TRUE(events.empty());
    stepFrames(1);
    EXPECT_EQ(stepsOf("Start"), std::vector<int>{2});

    // A node whose only action is a waiting timeline, first given it after caller's action: it
    // steps in the frame that starts it.
    events.clear();
    Timeline* second = SceneLoader::createTimeline("Anim.csb");
    ASSERT_NE(second, nullptr);
    // Must come before late->runAction below. The other way round, late would have its turn first
    // and Start would come in step 4.
    caller->runAction(CallFunction::create([second] { second->play("Appear", false); }));
    Node* late = SceneLoader::createNode("Anim.csb");
    ASSERT_NE(late, nullptr);
    scene->addChild(late);
    late->runAction(second);
    record(second);
    stepFrames(1);
    EXPECT_EQ(stepsOf("Start"), std::vector<int>{3});
}

TEST_F(TimelineTest, NodesOtherActionsStepWhateverItsTimelineDoes) {
    // One point a frame: whatever the timeline does, the move beside it keeps stepping.
    struct Case {
        const char* what;
        // Receives the timeline and the node it runs on.
        std::function<void(Timeline*, Node*)> change;
    };
    const Case cases[] = {
        {"played", [](Timeline* t, Node*) { t->play("Appear", true); }},
        {"played then stopped", [](Timeline* t, Node*) { t->play("Appear", true); t->stop(); }},
        {"removed while playing", [](Timeline* t, Node* n) { t->play("Appear", true); n->stopAction(t); }},
        {"removed while waiting", [](Timeline* t, Node* n) { n->stopAction(t); }},
        {"run again and played", [](Timeline* t, Node* n) {
             // stopAction gives up the node's reference, so without this one the timeline could be
             // gone before it is played and run again.
             RefPtr<Timeline> keep(t);
             n->stopAction(t);
             t->play("Appear", true);
             n->runAction(t);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* mover = SceneLoader::createNode("Anim.csb");
        ASSERT_NE(mover, nullptr);
        scene->addChild(mover);
        Timeline* own = SceneLoader::createTimeline("Anim.csb");
        ASSERT_NE(own, nullptr);
        mover->runAction(own);
        mover->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
        stepFrames(10);
        // Some changes take the timeline off its node, and with that its owner, so own is not used
        // past this point; the checks read the mover alone.
        c.change(own, mover);
        stepFrames(10);
        // 60 points in one second is one per step: 10 steps before the change and 10 after it give
        // 20. A step skipped or taken twice for the neighbouring action would show here.
        EXPECT_NEAR(mover->getPosition().x, 20.0f, 1e-3f);
        mover->removeFromParent();
    }
}

TEST_F(TimelineTest, KeptKeyCursorGivesTheValuesOfAFreshSearchInAnyFrameOrder) {
    TimelineTrack track;
    track.property = TimelineProperty::Position;
    // Two keys on frame 10: the later one holds from there.
    for (auto [frame, x] : std::vector<std::pair<int, float>>{{5, 0}, {10, 50}, {10, 100}, {20, 200}, {40, 0}}) {
        TimelineKey key;
        key.frame = frame;
        key.values[0] = x;
        track.keys.push_back(key);
    }
    RefPtr<Node> kept(Node::create());
    RefPtr<Node> fresh(Node::create());
    // Carried from call to call for the kept node, so each search starts from where the last one
    // ended. The fresh node's cursor starts at 0 every time. The cursor may influence how a key is
    // found, never which value results.
    size_t cursor = 0;
    // Forwards by one, a jump ahead, back to the start (a loop), before the first key, past the last.
    for (int frame : {5, 6, 9, 10, 11, 19, 20, 21, 35, 40, 5, 2, 12, 60, 41, 10, 9}) {
        SCOPED_TRACE(frame);
        size_t own = 0;
        TimelineData::apply(track, frame, *kept, cursor);
        TimelineData::apply(track, frame, *fresh, own);
        EXPECT_EQ(kept->getPosition(), fresh->getPosition());
    }
    EXPECT_EQ(kept->getPosition(), Vec2(40, 0));  // frame 9: 0 -> 50 over frames 5..10
}

TEST_F(TimelineTest, OpacityAndColourRoundHalfAwayFromZeroWithinAByte) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        float value;
        uint8_t shown;
    };
    // The values next to a half catch careless rounding: 0.49999997 + 0.5 is 1 in float
    // arithmetic, so adding a half and cutting off would show 1 instead of 0. 2.5 gives 3, where
    // rounding half to even would give 2. Values outside 0 to 255, infinities included, end at the
    // nearer limit, and NaN gives 0.
    const Row rows[] = {{-5, 0},     {-0.5f, 0},  {0, 0},         {0.49999997f, 0}, {0.5f, 1},    {1.5f, 2},
                        {2.5f, 3},   {127.49999f, 127}, {127.5f, 128}, {254.49998f, 254}, {254.5f, 255},
                        {255, 255},  {300, 255},  {inf, 255},     {-inf, 0},        {nan, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        RefPtr<Node> node(Node::create());
        for (TimelineProperty property : {TimelineProperty::Opacity, TimelineProperty::Color}) {
            TimelineTrack track;
            track.property = property;
            TimelineKey key;
            // All three channels get the same number, so one row serves opacity and colour. With a
            // single key there is no interpolation, and the value goes to the rounding unchanged.
            key.values[0] = key.values[1] = key.values[2] = row.value;
            track.keys.push_back(key);
            size_t cursor = 0;
            TimelineData::apply(track, 0, *node, cursor);
        }
        EXPECT_EQ(node->getOpacity(), row.shown);
        EXPECT_EQ(node->getColor(), Color3B(row.shown, row.shown, row.shown));
    }
}

TEST_F(TimelineTest, PauseKeepsThePositionAndResumeContinues) {
    timeline->play("Appear", false);
    stepFrames(10);
    timeline->pause();
    stepFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    timeline->resume();
    stepFrames(20);
    // 10 steps played, 10 paused, then 20 more for the remaining frames: the end comes in step 40.
    EXPECT_EQ(lastFrames, std::vector<int>{40});
}

TEST_F(TimelineTest, CloneRunsOnAnotherNodeWithoutCallbacks) {
    Node* other = SceneLoader::createNode("Anim.csb");
    ASSERT_NE(other, nullptr);
    scene->addChild(other);
    // Set before cloning, since the copy takes over the speed. The callbacks set in SetUp are not
    // taken over, which the empty logs at the end show.
    timeline->setSpeed(2);
    Timeline* copy = timeline->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getSpeed(), 2);
    EXPECT_FALSE(copy->isPlaying());
    other->runAction(copy);
    copy->play("Appear", false);
    // At speed 2, 15 steps reach frame 30 on the other node, while the original was never played
    // and leaves its box at the origin.
    stepFrames(15);
    EXPECT_EQ(other->getChildByName("box")->getPosition(), Vec2(300, 60));
    EXPECT_EQ(box()->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(lastFrames.empty());
    EXPECT_FALSE(copy->isPlaying());
}

TEST_F(TimelineTest, TimelineOnlyFileAnimatesItsTargetScene) {
    Node* badge = SceneLoader::createNode("Nested.csb");
    ASSERT_NE(badge, nullptr);
    scene->addChild(badge);
    Timeline* flash = SceneLoader::createTimeline("FlashFx.csb");
    ASSERT_NE(flash, nullptr);
    // The file names another scene as its target, so its timeline is run on a root made from that
    // scene and not from its own file.
    EXPECT_EQ(flash->getTargetSceneId(), "Nested.csb");
    badge->runAction(flash);
    // Must happen before stepping; otherwise the FlashDone event in step 6 would be missed.
    record(flash);
    flash->play("Flash", false);
    Node* icon = badge->getChildByName("icon");
    Node* label = badge->getChildByName("label");
    EXPECT_EQ(icon->getOpacity(), 255);
    stepFrames(3);
    EXPECT_EQ(icon->getOpacity(), 0);
    EXPECT_EQ(label->getPosition(), Vec2(30, 30));
    stepFrames(2);
    EXPECT_EQ(icon->getOpacity(), 0);  // a stepped key holds
    stepFrames(1);
    EXPECT_EQ(icon->getOpacity(), 255);
    EXPECT_EQ(events, (std::vector<Fired>{{6, "FlashDone", "icon", 6}}));
    EXPECT_EQ(lastFrames, std::vector<int>{6});
}

TEST_F(TimelineTest, PartSceneTimelineRunOnAnAncestorBindsTheFirstInstance) {
    Node* outer = SceneLoader::createNode("Outer.csb");
    ASSERT_NE(outer, nullptr);
    scene->addChild(outer);
    Node* badgeA = outer->getChildByName("badgeA");
    Node* badgeB = harness.find("**/badgeB", outer);
    ASSERT_NE(badgeB, nullptr);
    // Ended first because it would otherwise compete with the timeline below for the icon of
    // badgeA.
    dynamic_cast<Timeline*>(badgeA->getActionByTag(40))->stop();  // its own looping pulse

    Timeline* pulse = SceneLoader::createTimeline("Nested.csb");
    ASSERT_NE(pulse, nullptr);
    outer->runAction(pulse);
    // The outer tree holds two instances of the nested scene. The tracks bind to the first, so
    // badgeB's icon keeps its scale of 1 while badgeA's reaches 2.
    EXPECT_EQ(pulse->getBoundNode(0), badgeA->getChildByName("icon"));
    pulse->play("Pulse", false);
    stepFrames(5);
    EXPECT_FLOAT_EQ(badgeA->getChildByName("icon")->getScaleX(), 2);
    EXPECT_FLOAT_EQ(badgeB->getChildByName("icon")->getScaleX(), 1);

    // The referencing file's own timeline reaches nodes of nested roots through their outer bindings.
    Timeline* show = SceneLoader::createTimeline("Outer.csb");
    ASSERT_NE(show, nullptr);
    outer->runAction(show);
    // Play applies the first frame at once, so the opacity and visibility checks below need no
    // step in between.
    show->play("Show", false);
    EXPECT_EQ(badgeA->getOpacity(), 0);
    EXPECT_FALSE(badgeB->isVisible());
    stepFrames(10);
    EXPECT_TRUE(badgeB->isVisible());
}

TEST_F(TimelineTest, InertTracksBindAtTheNextPlay) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Timeline* late = SceneLoader::createTimeline("Anim.csb");
    // Running on an empty holder finds no targets, and the track's bound node is null. That is a
    // valid state: play searches again, which is why the tree may be added later.
    holder->runAction(late);
    EXPECT_EQ(late->getBoundNode(0), nullptr);
    Node* tree = SceneLoader::createNode("Anim.csb");
    holder->addChild(tree);
    late->play("Appear", false);
    EXPECT_EQ(late->getBoundNode(0), tree->getChildByName("box"));
    stepFrames(30);
    // Having bound within play, the late timeline loses no frame: 30 steps give the values of
    // frame 30.
    EXPECT_EQ(tree->getChildByName("box")->getPosition(), Vec2(300, 60));
}

TEST_F(TimelineTest, TimelineBoundToNothingCountsItsFramesAsABoundOne) {
    // The same data run on a node without the scene's tree: no track binds, yet its frames,
    // events and ends come in the same steps, whatever the speed and whether events are asked for.
    struct Case {
        float speed;
        bool loop;
        bool events;
    };
    // Fractional speeds make a step cover no whole frame or several, where a separate way of
    // counting for unbound timelines could drift apart. Even at 0.5 the end at frame 30 comes in
    // step 60, within the 100 steps below.
    const Case cases[] = {{1, true, false}, {1, false, true}, {0.5f, true, true}, {1.5f, true, false}, {2.25f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << (c.loop ? " loop" : "") << (c.events ? " events" : ""));
        Node* holder = Node::create();
        scene->addChild(holder);
        Timeline* unbound = SceneLoader::createTimeline("Anim.csb");
        ASSERT_NE(unbound, nullptr);
        holder->runAction(unbound);
        // A move beside it: the holder's steps after the timeline's go on as before.
        holder->runAction(MoveBy::create(2.0f, Vec2(120, 0)));
        // Index 0 belongs to the bound timeline, index 1 to the unbound one.
        std::vector<std::pair<int, std::string>> seen[2];
        std::vector<int> ends[2];
        Timeline* both[2] = {timeline, unbound};
        for (int n = 0; n < 2; ++n) {
            both[n]->setSpeed(c.speed);
            // Removes the recorder from SetUp or the callback of the previous pass, so a case
            // without events really runs with no event callback.
            both[n]->clearFrameEventCallback();
            if (c.events) {
                // n is captured by value because the loop variable changes and is gone before the
                // callbacks run. seen and ends are captured by reference and live for this pass.
                both[n]->setFrameEventCallback([&, n](TimelineEvent* e) { seen[n].emplace_back(steps, e->getEvent()); });
            }
            both[n]->setLastFrameCallback([&, n] { ends[n].push_back(steps); });
            both[n]->play("Appear", c.loop);
        }
        for (int i = 0; i < 100; ++i) {
            stepFrames(1);
            // ASSERT stops at the first step where the two differ, instead of repeating the
            // failure for the rest of the run.
            ASSERT_EQ(unbound->getCurrentFrame(), timeline->getCurrentFrame()) << "step " << steps;
            ASSERT_EQ(unbound->isPlaying(), timeline->isPlaying()) << "step " << steps;
        }
        EXPECT_EQ(seen[1], seen[0]);
        EXPECT_EQ(ends[1], ends[0]);
        // Two empty logs would also be equal; this makes sure that ends were actually reached.
        EXPECT_FALSE(ends[0].empty());
        EXPECT_EQ(c.events, !seen[0].empty());
        // 120 points in two seconds is one per step, so 100 steps give 100.
        EXPECT_NEAR(holder->getPositionX(), 100.0f, 1e-3f);
        holder->removeFromParent();
        // The timeline outlives the pass, but the lists its callbacks refer to do not. It has to
        // be silent before they go; the unbound one ends with the removal of its holder.
        timeline->stop();
    }
}

TEST_F(TimelineTest, DestroyedBoundNodeIsSkipped) {
    timeline->play("Appear", false);
    stepFrames(5);
    box()->removeFromParent();
    stepFrames(10);  // the box dies with the first frame's pool drain
    // The timeline does not keep its bound nodes alive. Once the box is destroyed the track
    // reports null instead of a stale pointer.
    EXPECT_EQ(timeline->getBoundNode(0), nullptr);
    EXPECT_EQ(stepsOf("Mid"), std::vector<int>{15});
    // Index 0 is Start, which was delivered in step 1 while the box still existed; 1 is Mid and 2
    // is MarkerMid.
    EXPECT_EQ(events[1].node, "");  // delivered without a node
    EXPECT_EQ(events[2].node, "marker");
}

// Views move animated nodes between containers; the timeline goes on as if nothing happened.
struct MoveCase {
    const char* name;
    bool boxOnly;  // the bound box moves out of the timeline's subtree instead of the timeline's node
    bool inEvent;  // moved inside the "Mid" event instead of between frames 10 and 11
};

// Lets gtest show the case's name in messages instead of the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class TimelineMoveTest : public TimelineTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TimelineMoveTest, KeepsRunningWhenItsNodeMovesToAnotherParentWithoutCleanup) {
    Node* other = Node::create();
    scene->addChild(other);
    // Fetched before the move, since box() searches below the root and the box may no longer be
    // there.
    Node* movedBox = box();
    Node* moving = GetParam().boxOnly ? movedBox : root;
    if (GetParam().inEvent) {
        afterEvent = [&](TimelineEvent* e) {
            // At this moment the timeline is in the middle of its step, with MarkerMid and Nobody
            // of the same frame still to be delivered. The expected list requires both, in the
            // same step.
            if (e->getEvent() == "Mid") moveTo(moving, other);
        };
    }
    timeline->play("Appear", false);
    stepFrames(10);
    if (!GetParam().inEvent) moveTo(moving, other);
    // 35 steps in all, five more than needed, so a second end or a repeated event would be
    // noticed.
    stepFrames(25);

    EXPECT_EQ(moving->getParent(), other);
    const std::vector<Fired> expected = {
        {1, "Start", "box", 0},      {15, "Mid", "box", 15}, {15, "MarkerMid", "marker", 15},
        {15, "Nobody", "", 15},      {30, "End", "box", 30}, {30, "MarkerEnd", "marker", 30},
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(lastFrames, std::vector<int>{30});
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_TRUE(timeline->isRunning());
    EXPECT_EQ(movedBox->getPosition(), Vec2(300, 60));
    EXPECT_EQ(movedBox->getOpacity(), 255);
}

// The last argument turns each case's name into the test's name, so the names must be unique and
// contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Moves, TimelineMoveTest,
    ::testing::Values(MoveCase{"RootBetweenFrames", false, false}, MoveCase{"RootInsideAnEvent", false, true},
                      MoveCase{"BoundBoxBetweenFrames", true, false}, MoveCase{"BoundBoxInsideAnEvent", true, true}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(TimelineTest, WaitsWhileItsNodeIsOutsideTheSceneAndGoesOnWhereItWas) {
    // No parent owns this node, so the test holds the reference itself.
    RefPtr<Node> holder = Node::create();  // not in the scene
    timeline->play("Appear", false);
    stepFrames(10);
    moveTo(root, holder.get());
    stepFrames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_TRUE(timeline->isPlaying());
    // Brings the root back into the scene along with its holder. The ten steps spent outside are
    // not made up for: Mid moves from step 15 to 25 and the end from 30 to 40.
    scene->addChild(holder.get());
    stepFrames(20);
    EXPECT_EQ(stepsOf("Mid"), std::vector<int>{25});
    EXPECT_EQ(lastFrames, std::vector<int>{40});
}

TEST_F(TimelineTest, RemovalWithCleanupStopsIt) {
    // Needed because cleanup releases the timeline from its node, and it is still queried and
    // played after that.
    RefPtr<Timeline> keep(timeline);
    timeline->play("Appear", true);
    stepFrames(3);
    root->removeFromParent(true);
    EXPECT_FALSE(keep->isRunning());
    EXPECT_FALSE(keep->isPlaying());
    // Stopping through cleanup leaves the position where it was and does not rewind it.
    EXPECT_EQ(keep->getCurrentFrame(), 3);
    // Its node is gone; playing the lone timeline touches nothing.
    stepFrames(1);
    keep->play("Appear", false);
    stepFrames(2);
    EXPECT_EQ(keep->getBoundNode(0), nullptr);
}

TEST_F(TimelineTest, UnknownAnimationIsASoftAssertionAndChangesNothing) {
    timeline->play("Appear", false);
    stepFrames(4);
    // The name is checked before anything changes: Appear goes on from frame 4 and is not replaced
    // or rewound.
    timeline->play("Nope", true);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 4);
    std::vector<std::string> soft = harness.softAssertions();
    ASSERT_FALSE(soft.empty());
    EXPECT_NE(soft.back().find("'Nope'"), std::string::npos);
}

TEST_F(TimelineTest, CreateTimelineFailuresGiveNullAndOneLogLine) {
    struct Case {
        const char* file;
        const char* reason;
    };
    // The second file has a valid scene but no timeline, so this call fails although the scene
    // itself passes the validator.
    const Case cases[] = {
        {"bad/NoSuchFile.csb", "file not found"},
        {"bad/MissingAssets.csb", "has no timeline"},
        {"bad/BadTarget.csb", "target 'a/missing' does not resolve"},
        {"bad/Malformed.csb", "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Created anew for each case, so the count of one line refers to that case's call.
        LogCapture capture;
        EXPECT_EQ(SceneLoader::createTimeline(c.file), nullptr);
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_NE(capture.lines[0].find(c.file), std::string::npos) << capture.lines[0];
        EXPECT_NE(capture.lines[0].find(c.reason), std::string::npos) << capture.lines[0];
    }
}
