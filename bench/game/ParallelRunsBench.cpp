// Thirty-two seeded level-1 runs through the whole simulation driver, on one thread and on eight:
// the speed-up of playing independent runs side by side. Wall-clock time; a shared machine's
// other load shows in the eight-thread figure first.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ScratchFolder.h"
#include "spin/simulation/SimulationDriver.h"

namespace {

constexpr long long kRuns = 32;
constexpr long long kSpinsPerRun = 200000;

// Nothing stored is touched: a memory-only store and a private writable folder, removed when
// the benchmarks end.
const std::string& scratchFolder() {
    static const engine::ScratchFolder folder("bench_runs");
    static const std::string path = [] {
        engine::KeyValueStore::useMemoryOnly(true);
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        engine::FileUtils::getInstance()->setResourceRoot(SLOT_RESOURCES_DIR);
        engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
        return folder.path();
    }();
    return path;
}

void parallelRuns(benchmark::State& state) {
    SimulationOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    options.levelIndex = 1;
    options.settingsFolder = std::string(SLOT_RESOURCES_DIR) + "data/";
    options.jackpotFile = std::string(SLOT_RESOURCES_DIR) + "simulation/jackpot.json";
    options.outputFile = scratchFolder() + "report.txt";
    options.spins = kSpinsPerRun;
    options.runs = kRuns;
    options.threads = static_cast<int>(state.range(0));
    options.seed = 7u;
    for (auto _ : state) {
        SimulationDriver driver(options);
        if (!driver.prepare() || !driver.run()) {
            state.SkipWithError(driver.getError().c_str());
            return;
        }
    }
    state.counters["spins_per_second"] =
        benchmark::Counter(static_cast<double>(kRuns * kSpinsPerRun), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(parallelRuns)->ArgName("threads")->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
