// Spin throughput on the sample levels, two ways. BM_SpinLevelN: the simulation spinner with the
// simulation outcome storage, kept in its "Default" game mode (detected transitions are never
// processed, so every spin is a base-game spin). BM_DriverLevelN: the whole simulation driver as
// slotsim runs it (bets, credits, experience, game modes, statistics, the report), one run of
// kDriverSpins spins from seed 1 per iteration on one worker thread, timed by the wall clock (the
// run plays off the benchmark thread). Both report spins per second (items_per_second)
// and the heap allocations made per spin (allocs_per_spin), counted by this executable's own
// global operator new.
//
// The sample levels are found through --resources=DIR (the folder holding levels/), then the
// SLOT_RESOURCES_DIR environment variable, then a "resources" folder above the working directory
// or above this executable.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bonusengine/logic/GenericBonusGameParser.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ScratchFolder.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/modes/GameModeManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/parser/LevelManager.h"
#include "level/parser/LevelParser.h"
#include "level/progress/PlayerProgressManager.h"
#include "spin/SpinInputData.h"
#include "spin/Spinner.h"
#include "rewards/JackpotSimulator.h"
#include "spin/meters/MeterDetector.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/simulation/OutcomeStorageForwarder.h"
#include "spin/simulation/SimulationDriver.h"
#include "spin/simulation/SimulatorGameSettingsJsonPathProvider.h"
#include "spin/simulation/SimulatorMeterSerialiser.h"
#include "spin/simulation/SimulatorOutcomeStorage.h"
#include "spin/simulation/SimulatorWonJackpotAmountProvider.h"
#include "spin/spinner/IOutcomeStorage.h"
#include "spin/wins/WinManager.h"

// ---- Allocation counting ----------------------------------------------------------------------
// Every global allocation form goes through one counter; the benchmark reads it around its
// timed loop only.
namespace {
std::atomic<uint64_t> g_allocationCount{0};

void* countedAllocate(std::size_t size) {
    g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* countedAllocateAligned(std::size_t size, std::align_val_t alignment) {
    g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    void* block = nullptr;
    if (posix_memalign(&block, align, size == 0 ? 1 : size) == 0) {
        return block;
    }
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return countedAllocate(size); }
void* operator new[](std::size_t size) { return countedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return countedAllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return countedAllocateAligned(size, alignment); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

namespace {

constexpr uint32_t kSeed = 20240601u;
constexpr long long kBet = 100;

std::string g_resourceRoot;

bool hasSampleLevels(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::exists(dir / "levels" / "level1" / "LevelConfig.json", error);
}

// The first folder above `start` (itself included) that holds resources/levels/.
std::string findResourcesAbove(std::filesystem::path start) {
    std::error_code error;
    start = std::filesystem::absolute(start, error);
    for (std::filesystem::path dir = start; !dir.empty(); dir = dir.parent_path()) {
        if (hasSampleLevels(dir / "resources")) {
            return (dir / "resources").string() + "/";
        }
        if (dir == dir.parent_path()) {
            break;
        }
    }
    return std::string();
}

std::string locateResources(const std::string& fromArgument) {
    if (!fromArgument.empty()) {
        // Absolute, so that the root does not depend on how the file layer joins paths.
        std::error_code error;
        std::string root = std::filesystem::absolute(fromArgument, error).lexically_normal().string();
        if (error) {
            root = fromArgument;
        }
        return root.back() == '/' ? root : root + "/";
    }
    if (const char* fromEnvironment = std::getenv("SLOT_RESOURCES_DIR"); fromEnvironment && *fromEnvironment) {
        return locateResources(fromEnvironment);
    }
    std::error_code error;
    std::string found = findResourcesAbove(std::filesystem::current_path(error));
    if (found.empty()) {
        found = findResourcesAbove(std::filesystem::read_symlink("/proc/self/exe", error).parent_path());
    }
    return found;
}

// One sample level loaded as the game loads it, a simulation spinner on its "Default" mode with
// the simulation's providers (settings from the data folder, meter states in memory, jackpots
// from the bundled jackpot file) and the simulation storage recording every spin.
class SpinSetup {
public:
    explicit SpinSetup(int levelIndex) {
        settings = std::make_unique<GameSettingsManager>(
            std::make_shared<SimulatorGameSettingsJsonPathProvider>(g_resourceRoot + "data/"));
        experience = AbstractExperienceManager::create(*settings);
        // Backups off and no storage: nothing the run does reaches stored progress.
        player = std::make_unique<PlayerProgressManager>(*settings, experience, nullptr, false);
        meters = std::make_unique<MeterDetector>(serialiser, *player);
        jackpot = std::make_unique<JackpotSimulator>(g_resourceRoot + "simulation/jackpot.json");
        jackpots = std::make_unique<SimulatorWonJackpotAmountProvider>(*jackpot, *player);

        const std::string path = g_resourceRoot + "levels/level" + std::to_string(levelIndex) + "/LevelConfig.json";
        // As the simulation builds it: the settings decide how levels progress.
        levels = std::make_unique<LevelManager>(parser, settings->getProgressionMechanic());
        levels->load(path, levelIndex);
        spinner = std::make_unique<Spinner>(modes, forwarder, serialiser, *meters, *jackpots, false);
        storage = std::make_unique<SimulatorOutcomeStorage>(spinner->getSpinnerStateContainer());
        const LevelData& level = levels->getLevelData(levelIndex);
        storage->reset(1'000'000'000LL, level);
        forwarder.setTarget(storage.get());
        modes.setLevelData(&level, nullptr);
        ok = forwarder.getLastGameMode() != nullptr && jackpot->isValid();
        if (ok) {
            storage->addGameMode(forwarder.getLastGameMode());
        }
    }
    ~SpinSetup() {
        spinner.reset();
        forwarder.setTarget(nullptr);
    }

    // One base-game spin as the simulation plays it; the spin's credits are returned so that the
    // work cannot be discarded.
    int64_t spin() {
        storage->spinIsStarting(kBet);
        spinner->spin(input);
        storage->spinIsEnded();
        return spinner->getSpinnerStateContainer().getWinManager().getCurrentSpinWinCredits();
    }

    bool ok = false;
    std::unique_ptr<GameSettingsManager> settings;
    std::shared_ptr<AbstractExperienceManager> experience;
    std::unique_ptr<PlayerProgressManager> player;
    SimulatorMeterSerialiser serialiser;
    std::unique_ptr<MeterDetector> meters;
    std::unique_ptr<JackpotSimulator> jackpot;
    std::unique_ptr<SimulatorWonJackpotAmountProvider> jackpots;
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    std::unique_ptr<LevelManager> levels;
    GameModeManager modes;
    OutcomeStorageForwarder forwarder;
    std::unique_ptr<Spinner> spinner;
    std::unique_ptr<SimulatorOutcomeStorage> storage;
    const SpinInputData input{RigType::NONE, 1.0f, kBet};
};

constexpr int kSpinWarmUp = 200000;

void spinLevel(benchmark::State& state, int levelIndex) {
    SpinSetup setup(levelIndex);
    if (!setup.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    RandomNumberGenerator::seed(kSeed);
    NumberUtils::seed(kSeed);
    setup.jackpot->seedDraws(kSeed);
    // Warm-up: pools and reused lists reach their working size, and the storage's tables have
    // met the win amounts and tile counts a run keeps meeting, before counting starts.
    for (int i = 0; i < kSpinWarmUp; ++i) {
        benchmark::DoNotOptimize(setup.spin());
    }
    // Counted around the spins alone: the benchmark's own bookkeeping at the start and end of
    // the timed loop allocates too.
    uint64_t allocations = 0;
    int64_t credits = 0;
    for (auto _ : state) {
        const uint64_t before = g_allocationCount.load(std::memory_order_relaxed);
        credits += setup.spin();
        allocations += g_allocationCount.load(std::memory_order_relaxed) - before;
    }
    benchmark::DoNotOptimize(credits);
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_spin"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_SpinLevel1(benchmark::State& state) { spinLevel(state, 1); }
void BM_SpinLevel2(benchmark::State& state) { spinLevel(state, 2); }
void BM_SpinLevel3(benchmark::State& state) { spinLevel(state, 3); }
void BM_SpinLevel4(benchmark::State& state) { spinLevel(state, 4); }

BENCHMARK(BM_SpinLevel1);
BENCHMARK(BM_SpinLevel2);
BENCHMARK(BM_SpinLevel3);
BENCHMARK(BM_SpinLevel4);

constexpr long long kDriverSpins = 200000;

// One slotsim run per iteration: prepared (settings, jackpots and level read, seeded) outside the
// timing, played and reported inside it.
void driveLevel(benchmark::State& state, int levelIndex) {
    SimulationOptions options;
    options.resourceRoot = g_resourceRoot;
    options.levelIndex = levelIndex;
    options.settingsFolder = g_resourceRoot + "data/";
    options.jackpotFile = g_resourceRoot + "simulation/jackpot.json";
    options.outputFile = engine::FileUtils::getInstance()->getWritablePath() + "report.txt";
    options.spins = kDriverSpins;
    options.seed = 1;
    options.threads = 1;
    long long spins = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SimulationDriver driver(options);
        if (!driver.prepare()) {
            state.SkipWithError(driver.getError().c_str());
            return;
        }
        state.ResumeTiming();
        const uint64_t allocationsBefore = g_allocationCount.load(std::memory_order_relaxed);
        if (!driver.run()) {
            state.SkipWithError(driver.getError().c_str());
            return;
        }
        allocations += g_allocationCount.load(std::memory_order_relaxed) - allocationsBefore;
        spins += driver.getTotalSpins();
    }
    state.SetItemsProcessed(spins);
    state.counters["allocs_per_spin"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(std::max(spins, 1LL)));
}

void BM_DriverLevel1(benchmark::State& state) { driveLevel(state, 1); }
void BM_DriverLevel2(benchmark::State& state) { driveLevel(state, 2); }
void BM_DriverLevel3(benchmark::State& state) { driveLevel(state, 3); }
void BM_DriverLevel4(benchmark::State& state) { driveLevel(state, 4); }

BENCHMARK(BM_DriverLevel1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DriverLevel2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DriverLevel3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DriverLevel4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    std::string resources;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        constexpr const char* kOption = "--resources=";
        if (i > 0 && std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0) {
            resources = argv[i] + std::strlen(kOption);
        } else {
            arguments.push_back(argv[i]);
        }
    }
    g_resourceRoot = locateResources(resources);
    if (g_resourceRoot.empty() || !hasSampleLevels(g_resourceRoot)) {
        std::fprintf(stderr, "bench_spin: no sample levels found; pass --resources=DIR (the folder holding levels/)\n");
        return 1;
    }

    // Nothing the run does may touch stored data: memory-only store, a private writable path.
    engine::KeyValueStore::useMemoryOnly(true);
    const engine::ScratchFolder writable("bench_spin");
    engine::FileUtils::getInstance()->setWritablePath(writable.path());
    engine::FileUtils::getInstance()->setResourceRoot(g_resourceRoot);
    // Warnings of the spin engine (such as a cut cascade) would flood the timing output; errors
    // (a failed rule among them) still reach stderr.
    engine::setLogSink([](engine::LogLevel level, const std::string& tag, const std::string& message) {
        if (level == engine::LogLevel::Error) {
            std::fprintf(stderr, "E/%s: %s\n", tag.c_str(), message.c_str());
        }
    });

    // The driver's failed checks come back as errors, as in slotsim.
    engine::installThrowingAssertionHandler();
    int benchmarkArgc = static_cast<int>(arguments.size());
    benchmark::Initialize(&benchmarkArgc, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, arguments.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    engine::KeyValueStore::destroyInstance();
    engine::Director::destroyInstance();
    return 0;
}
