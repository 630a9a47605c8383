/*
 * Times the dispatch of a custom event by name, with no listener and then with 1, 4 or 16. The
 * dispatcher comes from the Director singleton and listeners are registered before the timed loop.
 * The singleton is destroyed once timing ends.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

using namespace engine;

namespace {

// A custom event nobody listens to: one hash lookup, no allocation.
void BM_CustomEventWithoutListener(benchmark::State& state) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    const std::string name = "bench_event_nobody_listens_to";
    for (auto _ : state) {
        dispatcher->dispatchCustomEvent(name);
    }
    Director::destroyInstance();
}
BENCHMARK(BM_CustomEventWithoutListener);

void BM_CustomEventWithListeners(benchmark::State& state) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    const std::string name = "bench_event_with_listeners";
    int64_t calls = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        dispatcher->addCustomEventListener(name, [&calls](CustomEvent*) { ++calls; });
    }
    // Releases what setup left in the autorelease pool, so that work stays out of the timed loop.
    AutoreleasePool::current()->drain();
    for (auto _ : state) {
        dispatcher->dispatchCustomEvent(name);
    }
    benchmark::DoNotOptimize(calls);
    // Items are listener calls, not dispatches: 1,000 iterations with 16 listeners count as
    // 16,000.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    Director::destroyInstance();
}
BENCHMARK(BM_CustomEventWithListeners)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
