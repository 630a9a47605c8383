// Counts heap allocations of a warm simulation spinner, in a per-thread counter and only while a
// CountedAllocations scope is alive, so other tests are untouched. Under AddressSanitizer its
// allocator reports every block (malloc and operator new alike) to a hook, and the sanitizer keeps
// all its checks; without it this executable's global operator new and delete forward to malloc
// and free and count there.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "spin/SpinInputData.h"
#include "spin/Spinner.h"
#include "spin/meters/MeterStateSerialiser.h"
#include "spin/simulation/SimulatorOutcomeStorage.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinManager.h"
#include "support/SampleLevelSpinTest.h"

namespace {

constinit thread_local bool t_counting = false;
constinit thread_local long long t_allocations = 0;

// Kept out of line so that a debugger can break on every counted allocation.
[[gnu::noinline]] void noteAllocation() {
    if (t_counting) {
        ++t_allocations;
    }
}

// Counts the allocations made on this thread while it lives.
class CountedAllocations {
public:
    CountedAllocations() {
        t_allocations = 0;
        t_counting = true;
    }
    ~CountedAllocations() { t_counting = false; }
    CountedAllocations(const CountedAllocations&) = delete;
    CountedAllocations& operator=(const CountedAllocations&) = delete;

    long long count() const { return t_allocations; }
};

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer's own hook interface (its header does not ship with GCC).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));

void onMalloc(const volatile void*, std::size_t) { noteAllocation(); }
void onFree(const volatile void*) {}

const bool kHooksInstalled = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;

}  // namespace

#else

void* allocate(std::size_t size) {
    noteAllocation();
    for (;;) {
        if (void* block = std::malloc(size == 0 ? 1 : size)) {
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    noteAllocation();
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    for (;;) {
        void* block = nullptr;
        if (posix_memalign(&block, align, size == 0 ? 1 : size) == 0) {
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

template <typename Allocate>
void* allocateOrNull(Allocate&& allocateBlock) noexcept {
    try {
        return allocateBlock();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

const bool kHooksInstalled = true;

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull([&] { return allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull([&] { return allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateOrNull([&] { return allocateAligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateOrNull([&] { return allocateAligned(size, alignment); });
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }

#endif

namespace {

TEST(CountedAllocationsTest, CountsOnlyWhileArmed) {
    ASSERT_TRUE(kHooksInstalled);
    auto before = std::make_unique<int>(1);
    long long seen = 0;
    {
        CountedAllocations counted;
        auto one = std::make_unique<int>(2);
        auto many = std::make_unique<int[]>(8);
        std::string text(100, 'x');
        seen = counted.count();
    }
    EXPECT_EQ(seen, 3);
    auto after = std::make_unique<int>(3);
    CountedAllocations counted;
    EXPECT_EQ(counted.count(), 0);
}

// Level 1 loaded the way the game loads it, a simulation spinner over it and the simulation's
// outcome storage, driven spin by spin as a simulation run drives them.
class WarmSpinAllocationTest : public spin_support::SampleLevelSpinTest<spin_support::PlainMeterStates> {
protected:
    WarmSpinAllocationTest() {
        levels.load("levels/level1/LevelConfig.json", 1);
        run = std::make_unique<Run>(modes, serialiser, meters, jackpots);
        run->storage.reset(0, levels.getLevelData(1));
        modes.setLevelData(&levels.getLevelData(1), nullptr);
    }
    ~WarmSpinAllocationTest() override { run.reset(); }

    struct Pass {
        long long won = 0;
        int firedSpins = 0;
        long long allocations = 0;
        // The free spins each firing drew, in order.
        std::vector<int> firedFreeSpinCounts;
    };

    // The spins of one seed, driven as a simulation run drives them. A fired trigger offers the
    // game mode to enter with freshly drawn property values; nothing takes it here, so the next
    // firing may draw the same mode again.
    Pass play(unsigned seed, int spins) {
        seedSpinSources(seed);
        Pass pass;
        const SpinInputData input(RigType::NONE, 1.0f, 100);
        for (int i = 0; i < spins; ++i) {
            long long allocations = 0;
            {
                CountedAllocations counted;
                run->storage.spinIsStarting(input.getBet());
                run->spinner.spin(input);
                run->storage.spinIsEnded();
                allocations = counted.count();
            }
            pass.allocations += allocations;
            const std::vector<TriggerTransition>& fired = run->spinner.getTriggerDetector().getTriggerTransitions();
            if (!fired.empty()) {
                ++pass.firedSpins;
                pass.firedFreeSpinCounts.push_back(
                    fired.front().gameMode->getProperties()
                        .getProperty<FreeSpinCountProperty>(GameModeProperty::Type::FreeSpinCount)
                        ->getValue());
            }
            pass.won += run->spinner.getSpinnerStateContainer().getWinManager().getCurrentSpinWinCredits();
        }
        return pass;
    }

    // The storage reads the spinner's states, and the spinner only keeps the storage's address
    // until the first mode change, so the spinner comes first.
    struct Run {
        Run(GameModeManager& modes, MeterStateSerialiser& serialiser, MeterDetector& meters,
            IWonJackpotAmountProvider& jackpots)
            : spinner(modes, storage, serialiser, meters, jackpots, false),
              storage(spinner.getSpinnerStateContainer()) {}
        Spinner spinner;
        SimulatorOutcomeStorage storage;
    };

    std::unique_ptr<Run> run;
};

TEST_F(WarmSpinAllocationTest, AWarmSimulationSpinOnTheDefaultModeAllocatesNothingEvenWhenATriggerFires) {
    constexpr unsigned kSeed = 4242u;
    constexpr int kSpins = 2000;
    // The first pass grows every buffer to what these spins need; the second replays them.
    const Pass warm = play(kSeed, kSpins);
    const Pass replay = play(kSeed, kSpins);
    EXPECT_EQ(replay.allocations, 0);
    // The same spins again: they won, a few fired the free-spin trigger, and the run never
    // left the base mode.
    EXPECT_EQ(replay.won, warm.won);
    EXPECT_GT(replay.won, 0);
    EXPECT_EQ(replay.firedSpins, warm.firedSpins);
    EXPECT_GT(replay.firedSpins, 0);
    EXPECT_LT(replay.firedSpins, kSpins / 20);
    EXPECT_EQ(replay.firedFreeSpinCounts, warm.firedFreeSpinCounts);
    EXPECT_EQ(modes.getActiveTransitionGameMode()->getName(), GameMode::getDefaultGameModeName());
}

}  // namespace
