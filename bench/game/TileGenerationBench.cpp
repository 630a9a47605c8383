/*
 * Times the generation of 5x3 grids and counts the heap allocations it causes. Replacement
 * operators new and delete feed a global counter, makeTiles builds a level with at most one kind
 * of feature, and generateGrids compares the counter before and after the timed loop. The thin
 * benchmark functions at the end choose the feature, while a separate benchmark draws single tiles
 * without a grid.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "level/extraflags/MegaExtraFlag.h"
#include "level/extraflags/MultiplierExtraFlag.h"
#include "level/data/SlotTile.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "spin/grid/EmptySpacer.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/random/TileGenerator.h"

// Heap allocations are counted so that each benchmark reports how many a generated outcome
// costs once the grid is warm; the columns, lists and property pool are meant to bring that to
// zero for grids without mega tiles.
namespace {
// Counts allocations of the whole program and is never reset, so readers must take a difference.
// Relaxed order is enough because no other data depends on the count.
std::atomic<long> allocations{0};
}

// Not inlined: seeing free() next to a library operator new call makes the compiler warn about a
// mismatch that the replacement pair does not have.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for 0 bytes
    // asks for 1.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// Both the plain and the sized form must end in free(), because the memory came from malloc().
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

enum class Features { Plain, Multipliers, Stacked, Mega };

// A 5x3 level of ten tiles, with feature tiles on top of the plain ones.
std::vector<SlotTile> makeTiles(Features features) {
    std::vector<SlotTile> tiles;
    for (int id = 1; id <= 10; ++id) {
        SlotTile tile;
        tile.id = id;
        tile.name = "T";
        tile.name += std::to_string(id);
        // Weights repeat with id % 4: ids 1 to 4 get 3.5, 6, 8.5 and 1, then id 5 starts again at
        // 3.5. The five entries match the five columns of the grid.
        tile.probabilities.assign(5, 1.0f + static_cast<float>(id % 4) * 2.5f);
        tile.isMostHighValueSymbol.assign(5, id == 10);
        tiles.push_back(std::move(tile));
    }
    if (features == Features::Multipliers) {
        // These numbers index the vector, whose ids start at 1, so the flag lands on the tiles
        // with ids 4 and 7.
        for (int id : {3, 6}) {
            auto flag = std::make_shared<MultiplierExtraFlag>();
            flag->valueProbabilities = {{2, 50}, {3, 30}};
            tiles[static_cast<size_t>(id)].extraFlags.multiplierExtraFlag = flag;
        }
    } else if (features == Features::Stacked) {
        tiles[4].extraFlags.stackedExtraFlag = std::make_shared<StackedExtraFlag>(StackedExtraFlag{{1, 2, 3}});
    } else if (features == Features::Mega) {
        tiles[5].extraFlags.megaExtraFlag = std::make_shared<MegaExtraFlag>(2, 2);
        // Replaces the five equal weights, leaving a chance at indexes 0 and 2 only.
        tiles[5].probabilities = {2.0f, 0.0f, 2.0f, 0.0f, 0.0f};
    }
    return tiles;
}

void generateGrids(benchmark::State& state, Features features) {
    const std::vector<SlotTile> tiles = makeTiles(features);
    const std::vector<int> rows(5, 3);
    const Winlines winlines{{1, 1, 1, 1, 1}};
    // The fixed seed starts each call from the same random state, so runs of one feature stay
    // comparable.
    RandomNumberGenerator::seed(1u);
    TileGenerator generator;
    generator.setCurrentTiles(&tiles);
    EmptySpacer spacer;
    spacer.configure(&winlines, false);
    SimulationGrid grid(generator, spacer);
    grid.configure(&rows);
    SlotGrid slotGrid;
    slotGrid.configure(&rows);
    // Lets the grid's reusable storage reach its working size before the counter is read;
    // otherwise first-time allocations would count against the timed grids.
    for (int warm = 0; warm < 100; ++warm) {
        grid.generateGrid();
        grid.normaliseGrid();
    }
    const long before = allocations.load();
    for (auto _ : state) {
        grid.generateGrid();
        grid.normaliseGrid();
        grid.extractSlotGrid(slotGrid);
        benchmark::DoNotOptimize(slotGrid.getSlotTile(TilePosition(2, 1)));
    }
    // Divides the difference by the iteration count: 500 allocations over 1,000 iterations show as
    // 0.5.
    state.counters["allocs/grid"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_GeneratePlainGrid(benchmark::State& state) { generateGrids(state, Features::Plain); }
void BM_GenerateMultiplierGrid(benchmark::State& state) { generateGrids(state, Features::Multipliers); }
void BM_GenerateStackedGrid(benchmark::State& state) { generateGrids(state, Features::Stacked); }
void BM_GenerateMegaGrid(benchmark::State& state) { generateGrids(state, Features::Mega); }

void BM_WeightedTileDraw(benchmark::State& state) {
    const std::vector<SlotTile> tiles = makeTiles(Features::Plain);
    RandomNumberGenerator::seed(1u);
    TileGenerator generator;
    generator.setCurrentTiles(&tiles);
    for (auto _ : state) {
        // The weights passed in are the generator's own, so setCurrentTiles must have run first.
        benchmark::DoNotOptimize(generator.generateTile(2, false, generator.getSlotTileProbabilities()));
    }
}

}  // namespace

BENCHMARK(BM_WeightedTileDraw);
BENCHMARK(BM_GeneratePlainGrid);
BENCHMARK(BM_GenerateMultiplierGrid);
BENCHMARK(BM_GenerateStackedGrid);
BENCHMARK(BM_GenerateMegaGrid);
