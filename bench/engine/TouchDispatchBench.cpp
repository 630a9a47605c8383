/*
 * Times a Began and Ended pair sent straight to the EventDispatcher, with listeners spread over a
 * nested tree. The scene is run and stepped once before the tree is built, and the pool is drained
 * before timing.
 */
#include <benchmark/benchmark.h>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A tap on a scene of `range(0)` nodes, every tenth of which listens (scene-graph order is
// worked out from the tree at each Began).
void BM_TapThroughSceneGraphListeners(benchmark::State& state) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    Node* parent = scene;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Node* node = Node::create();
        node->setLocalZOrder(static_cast<int>(i % 3) - 1);
        parent->addChild(node);
        if (i % 10 == 0) {
            auto* listener = TouchListener::create();
            listener->onTouchBegan = [](Touch*, Event*) { return false; };
            dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        }
        // The last node of each run of eight becomes the parent of the next eight, so 1,000 nodes
        // nest 125 levels deep.
        if (i % 8 == 7) {
            parent = node;  // some depth
        }
    }
    AutoreleasePool::current()->drain();
    int id = 0;
    for (auto _ : state) {
        // Began and Ended share one id, which grows only after the pair, so consecutive taps are
        // separate touches.
        dispatcher->handleTouchBegan(id, Vec2(1, 1));
        dispatcher->handleTouchEnded(id, Vec2(1, 1));
        ++id;
    }
    Director::destroyInstance();
}
BENCHMARK(BM_TapThroughSceneGraphListeners)->Arg(100)->Arg(1000);

}  // namespace
