/*
 * Tests when the Director acts on scene changes and in which order a frame runs its work.
 * ProbeScene writes its lifecycle steps through g_log into a vector, so a test can compare whole
 * sequences, including the moment a scene is destroyed. The fixture points g_log at its own vector
 * before a test and destroys the Director before letting go of it. Requests only take effect when
 * harness.step() runs a frame, so checks before and after a step show what is immediate and what
 * waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/render/RenderVisitor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;
// Null outside a test; note() then drops the message, so a probe may outlive the fixture's log.
Log* g_log = nullptr;

class ProbeScene : public Scene {
public:
    ENGINE_CREATE_FUNC(ProbeScene);
    // The label is set only after create() returns, so a note made during creation would carry an
    // empty label.
    static ProbeScene* make(const std::string& label) {
        ProbeScene* scene = create();
        scene->label = label;
        return scene;
    }
    std::string label;
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("entered");
    }
    void onExitTransitionDidStart() override {
        note("exiting");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Scene::cleanup();
    }
    ~ProbeScene() override { note("destroyed"); }

private:
    void note(const std::string& what) {
        if (g_log != nullptr) g_log->push_back(label + " " + what);
    }
};

class SceneFlowTest : public engine::testing::EngineTest {
public:
    Director* director() { return Director::getInstance(); }
    void SetUp() override { g_log = &log; }
    void TearDown() override {
        Director::destroyInstance();  // while the log is still alive
        g_log = nullptr;
    }
    Log log;
};

}  // namespace

TEST_F(SceneFlowTest, ReplaceSceneTakesEffectAtTheNextFrame) {
    ProbeScene* first = ProbeScene::make("first");
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getPendingScene(), first);
    harness.step();
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(log, (Log{"first enter", "first entered"}));

    log.clear();
    ProbeScene* second = ProbeScene::make("second");
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first) << "the old scene runs until the switch";
    harness.step();
    EXPECT_EQ(director()->getRunningScene(), second);
    // The old scene is torn down completely, destructor included, before the new one enters, all
    // within one step.
    EXPECT_EQ(log, (Log{"first exiting", "first exit", "first cleanup", "first destroyed", "second enter",
                        "second entered"}));
}

TEST_F(SceneFlowTest, TheLastOfSeveralRequestsWins) {
    harness.runScene(ProbeScene::make("running"));
    log.clear();
    director()->replaceScene(ProbeScene::make("skipped"));
    director()->replaceScene(ProbeScene::make("winner"));
    harness.step();
    // The pool is emptied after the switch, which is why the skipped scene's note comes last,
    // behind the winner's.
    EXPECT_EQ(log, (Log{"running exiting", "running exit", "running cleanup", "running destroyed", "winner enter",
                        "winner entered", "skipped destroyed"}))
        << "the skipped scene is released without entering (its creation reference goes with the pool)";
}

TEST_F(SceneFlowTest, SceneReplacedFromACallbackSwitchesAtTheFollowingFrame) {
    ProbeScene* first = ProbeScene::make("first");
    harness.runScene(first);
    log.clear();
    ProbeScene* second = ProbeScene::make("second");
    // Our own reference keeps the scene valid over both steps, whatever the pool drops at the end
    // of the first; release() below balances it.
    second->retain();
    first->scheduleOnce([&](float) { director()->replaceScene(second); }, 0, "switch");
    harness.step();
    // The switch comes before the timers in a frame, so a request made by a timer waits for the
    // next one.
    EXPECT_EQ(director()->getRunningScene(), first);
    harness.step();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(log.back(), "second entered");
    second->release();
}

TEST_F(SceneFlowTest, EndExitsTheSceneAfterTheFrame) {
    harness.runScene(ProbeScene::make("only"));
    log.clear();
    director()->end();
    harness.step();
    EXPECT_TRUE(director()->isEnding());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(log, (Log{"only exiting", "only exit", "only cleanup", "only destroyed"}));
    // Once the Director has ended, further steps must not run frames, so the count taken here
    // stays as it is.
    uint64_t frames = director()->getFrameCount();
    harness.step(3);
    EXPECT_EQ(director()->getFrameCount(), frames) << "the loop is over";
}

TEST_F(SceneFlowTest, DestroyingTheDirectorExitsTheRunningScene) {
    harness.runScene(ProbeScene::make("running"));
    director()->replaceScene(ProbeScene::make("pending"));
    log.clear();
    // The pending scene never entered, so it gets a destructor note and no exit steps. TearDown()
    // calls destroyInstance() again afterwards.
    Director::destroyInstance();
    EXPECT_EQ(log, (Log{"running exiting", "running exit", "running cleanup", "running destroyed",
                        "pending destroyed"}));
}

TEST_F(SceneFlowTest, FrameRunsQueueSchedulerThenActionsThenRender) {
    struct OrderVisitor : RenderVisitor {
        Log* log;
        bool wantsFrames() const override { return true; }
        void beginFrame(const Size&) override { log->push_back("render"); }
    };
    auto visitor = std::make_unique<OrderVisitor>();
    visitor->log = &log;
    director()->setRenderVisitor(std::move(visitor));
    Scene* scene = harness.runScene();
    log.clear();
    Node* node = Node::create();
    scene->addChild(node);
    // The registration order is action, timer, then queue, which differs from the expected one, so
    // the result shows the frame's own order.
    node->runAction(CallFunction::create([&] { log.push_back("action"); }));
    node->scheduleOnce([&](float) { log.push_back("timer"); }, 0, "timer");
    director()->getScheduler()->performFunctionInMainThread([&] { log.push_back("queue"); });
    harness.step();
    EXPECT_EQ(log, (Log{"queue", "timer", "action", "render"}));

    // With null set, getRenderVisitor() still returns a visitor by reference, one that wants no
    // frames.
    director()->setRenderVisitor(nullptr);
    EXPECT_FALSE(director()->getRenderVisitor().wantsFrames());
}

TEST_F(SceneFlowTest, ActionRunFromTheQueueOrSchedulerStepsInTheSameFrame) {
    Scene* scene = harness.runScene();
    Log steps;
    Node* node = Node::create();
    scene->addChild(node);
    // Both actions run in the step that started them because the action pass comes after the queue
    // and the timers.
    director()->getScheduler()->performFunctionInMainThread(
        [&] { node->runAction(CallFunction::create([&] { steps.push_back("from queue"); })); });
    node->scheduleOnce([&](float) { node->runAction(CallFunction::create([&] { steps.push_back("from timer"); })); },
                       0, "k");
    harness.step();
    EXPECT_EQ(steps, (Log{"from queue", "from timer"}));
}

TEST_F(SceneFlowTest, NullSceneIsAContractViolation) {
    try {
        director()->replaceScene(nullptr);
        // FAIL() returns from the test and by default doesn't throw, so the catch below can't
        // swallow it.
        FAIL() << "must throw";
    } catch (const ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "Director: scene is null");
    }
}
