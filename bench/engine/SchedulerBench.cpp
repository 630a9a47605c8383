/*
 * Times Scheduler passes, first over 100 to 10,000 standing timers and then with one timer added
 * before each pass. Both benchmarks step by 1/60 s and destroy the Director after the loop.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;

namespace {

// One scheduler pass over many keyed timers with mixed intervals.
void BM_SchedulerUpdateManyTimers(benchmark::State& state) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Element addresses tell the timers apart, since they share one key, so the vector must not
    // grow once scheduling begins.
    std::vector<int> targets(static_cast<size_t>(state.range(0)));
    int64_t calls = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        // Gives 0, 0.05, 0.1 and 0.15 s in turn, so the timers do not all fire in the same passes.
        float interval = static_cast<float>(i % 4) * 0.05f;
        scheduler->schedule([&calls](float) { ++calls; }, &targets[i], interval, false, "timer");
    }
    for (auto _ : state) {
        scheduler->update(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    Director::destroyInstance();
}
BENCHMARK(BM_SchedulerUpdateManyTimers)->Arg(100)->Arg(1000)->Arg(10000);

// Schedule and unschedule churn, as once-timers made every frame produce.
void BM_SchedulerOnceTimerChurn(benchmark::State& state) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    int target = 0;
    for (auto _ : state) {
        scheduler->schedule([](float) {}, &target, 0, 0, 0, false, "once");
        scheduler->update(1.0f / 60.0f);
    }
    Director::destroyInstance();
}
BENCHMARK(BM_SchedulerOnceTimerChurn);

}  // namespace
