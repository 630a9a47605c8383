#include <benchmark/benchmark.h>

#include <memory>

#include "engine/actions/ActionManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/RenderVisitor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The actions a busy game screen keeps running: moves back and forth, spins, pulsing fades and
// eased scaling, all forever, so every frame steps the same number.
Action* foreverAction(int kind) {
    switch (kind % 4) {
        case 0:
            return RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))));
        case 1:
            return RepeatForever::create(RotateBy::create(1.0f, 360.0f));
        case 2:
            return RepeatForever::create(Sequence::create(FadeTo::create(0.4f, 64), FadeTo::create(0.4f, 255)));
        default:
            return RepeatForever::create(
                Sequence::create(EaseSineInOut::create(ScaleTo::create(0.3f, 1.2f)), ScaleTo::create(0.3f, 1.0f)));
    }
}

// `groups` groups of `perGroup` - 1 leaves each under the scene; every `actionEvery`-th node
// runs a forever action.
Node* buildTree(Node* parent, int groups, int perGroup, int actionEvery) {
    Node* tree = Node::create();
    parent->addChild(tree);
    int index = 0;
    for (int g = 0; g < groups; ++g) {
        Node* group = Node::create();
        group->setPosition(Vec2(static_cast<float>(g % 8) * 250, static_cast<float>(g / 8) * 200));
        tree->addChild(group);
        if (index++ % actionEvery == 0) group->runAction(foreverAction(index));
        for (int l = 1; l < perGroup; ++l) {
            Node* leaf = Node::create();
            leaf->setContentSize(Size(40, 40));
            leaf->setPosition(Vec2(static_cast<float>(l % 7) * 30, static_cast<float>(l / 7) * 30));
            group->addChild(leaf);
            if (index++ % actionEvery == 0) leaf->runAction(foreverAction(index));
        }
    }
    return tree;
}

// A renderer's share of a frame without drawing: the render walk hands it every visible node.
class CountingVisitor : public RenderVisitor {
public:
    bool wantsFrames() const override { return true; }
    void visitNode(const Node&, const RenderState& state) override { m_opacity += state.opacity; }
    uint64_t total() const { return m_opacity; }

private:
    uint64_t m_opacity = 0;
};

// One whole frame (every step of the Director's loop) of a scene of 2,000 nodes of which 500
// run actions; range(0) = 1 adds the render walk a renderer would get.
void BM_FrameOf2000NodesWith500RunningActions(benchmark::State& state) {
    Director* director = Director::getInstance();
    CountingVisitor* visitor = nullptr;
    if (state.range(0) != 0) {
        auto counting = std::make_unique<CountingVisitor>();
        visitor = counting.get();
        director->setRenderVisitor(std::move(counting));
    }
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kDt);
    buildTree(scene, 40, 50, 4);  // 40 × 50 = 2,000 nodes, one in four runs an action
    director->mainLoop(kDt);
    if (director->getActionManager()->getNumberOfRunningActions() != 500) {
        state.SkipWithError("the scene does not run 500 actions");
    }
    for (auto _ : state) {
        director->mainLoop(kDt);
    }
    if (visitor != nullptr) benchmark::DoNotOptimize(visitor->total());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 500);
    Director::destroyInstance();
}
BENCHMARK(BM_FrameOf2000NodesWith500RunningActions)->ArgName("renderWalk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Removing a tree whose every node has an action, a timer and a listener: each node's work
// leaves the scheduler, the action manager and the dispatcher, so the cost grows with the tree.
void BM_RemoveTreeOfBusyNodes(benchmark::State& state) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kDt);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    const int perGroup = 100;
    const int groups = static_cast<int>(state.range(0)) / perGroup;
    for (auto _ : state) {
        state.PauseTiming();
        Node* tree = buildTree(scene, groups, perGroup, 1);
        tree->retain();
        AutoreleasePool::current()->drain();
        for (Node* group : tree->getChildren()) {
            for (Node* node : group->getChildren()) {
                node->schedule([](float) {}, 0.0f, "tick");
                dispatcher->addEventListenerWithSceneGraphPriority(
                    CustomEventListener::create("pulse", [](CustomEvent*) {}), node);
            }
        }
        state.ResumeTiming();
        tree->removeFromParent(true);
        tree->release();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    Director::destroyInstance();
}
BENCHMARK(BM_RemoveTreeOfBusyNodes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
