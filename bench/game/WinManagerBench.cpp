/*
 * Outcomes builds 256 grids from a fixed seed and pairs each with its own WinManager.
 * BM_WinManagerCalculate copies a stored grid into a work grid, then resets the matching manager
 * and lets it calculate, while BM_WinDetectorCheckForWin passes stored grids straight to a
 * WinDetector. Both walk the outcomes in a circle, so a long run evaluates the same grids again.
 * Small stub classes give fixed answers to the manager's questions about stuck tiles, transformed
 * tiles and jackpots.
 */
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "level/extraflags/ExpandingExtraFlag.h"
#include "level/extraflags/MultiplierExtraFlag.h"
#include "level/data/PayTableRowByCount.h"
#include "level/data/SlotTile.h"
#include "spin/TilePosition.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"
#include "spin/algorithms/ScatterAlgorithm.h"
#include "spin/features/ITileTransformedChecker.h"
#include "spin/grid/EmptySpacer.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/random/TileGenerator.h"
#include "spin/rules/WinRuleByCountPerGrid.h"
#include "spin/rules/WinRuleByCountPerWinline.h"
#include "spin/wins/ITileStuckChecker.h"
#include "spin/wins/IWonJackpotAmountProvider.h"
#include "spin/wins/WinManager.h"

// Evaluation of generated 5x3 outcomes with ten win lines: detection alone, and the whole
// calculation with multiplier tiles or an expanding wild on top of the plain level. The grids
// are generated before timing; each iteration evaluates the next one.
namespace {

enum class Features { Plain, Multipliers, Expanding };

// Reports no tile as stuck, so every generated position is treated alike.
class NoStickies : public ITileStuckChecker {
public:
    bool isTileAtPositionStuck(const TilePosition&) const override { return false; }
};

class NoTransforms : public ITileTransformedChecker {
public:
    bool isTileOnPositionTransformed(const TilePosition&) const override { return false; }
};

class Jackpots : public IWonJackpotAmountProvider {
public:
    bool isJackpotEligible() const override { return true; }
    // The amount follows from the argument alone: jackpot 3 gives 3,000.
    int64_t getWonJackpotAmount(int jackpot) const override { return jackpot * 1000; }
};

SlotTile makeTile(int id, float weight) {
    SlotTile tile;
    tile.id = id;
    tile.name = "T" + std::to_string(id);
    tile.probabilities.assign(5, weight);
    tile.isMostHighValueSymbol.assign(5, false);
    return tile;
}

// Five line-paying tiles, a wild and a scatter.
std::vector<SlotTile> makeTiles(Features features) {
    std::vector<SlotTile> tiles;
    // Weights fall as pay rises: id 1 has weight 30 and the lowest pays, id 5 has weight 6 and the
    // highest.
    const float weights[] = {30, 25, 18, 12, 6};
    for (int id = 1; id <= 5; ++id) {
        SlotTile tile = makeTile(id, weights[id - 1]);
        // Pays scale with the id for counts of 5, 4 and 3: id 1 gets 25, 10 and 5, id 5 gets 125,
        // 50 and 25.
        const PayTableByCount rows{{5, 25 * id, 0}, {4, 10 * id, 0}, {3, 5 * id, 0}};
        tile.winrule = std::make_shared<WinRuleByCountPerWinline>(rows, new LeftToRightAlgorithm(), false);
        tiles.push_back(std::move(tile));
    }
    SlotTile wild = makeTile(6, 4);
    // The wild is marked by this flag and gets no winrule of its own here, unlike the five tiles
    // before it and the scatter after it.
    wild.extraFlags.isWild = true;
    if (features == Features::Expanding) {
        wild.extraFlags.expandingExtraFlag = std::make_shared<ExpandingExtraFlag>();
    }
    tiles.push_back(std::move(wild));
    SlotTile scatter = makeTile(7, 3);
    scatter.winrule = std::make_shared<WinRuleByCountPerGrid>(PayTableByCount{{5, 100, 0}, {4, 40, 0}, {3, 10, 0}},
                                                              new ScatterAlgorithm(), false);
    tiles.push_back(std::move(scatter));
    if (features == Features::Multipliers) {
        // Indexes 0 and 2 are the tiles with ids 1 and 3. Only the first is win dependent, so the
        // level holds both kinds of multiplier.
        for (size_t index : {0u, 2u}) {
            auto flag = std::make_shared<MultiplierExtraFlag>();
            flag->valueProbabilities = {{2, 40}, {3, 20}};
            flag->isWinDependent = index == 0;
            tiles[index].extraFlags.multiplierExtraFlag = flag;
        }
    }
    return tiles;
}

// Owns everything an evaluation needs. The generator and the managers are given addresses of
// members, so an instance must stay where it was built and not be copied. Members are destroyed in
// reverse order of declaration, so the managers go before the grids, stubs and tiles they were set
// up with.
struct Outcomes {
    static constexpr size_t kCount = 256;

    explicit Outcomes(Features features) : tiles(makeTiles(features)) {
        // Seeding comes before any grid is generated, so building the same feature again starts
        // from the same random state.
        RandomNumberGenerator::seed(1234);
        generator.setCurrentTiles(&tiles);
        for (size_t i = 0; i < kCount; ++i) {
            SimulationGrid& simulation = simulationGrids.emplace_back(generator, spacer);
            simulation.configure(&rows);
            simulation.generateGrid();
            // This reference is used only within the current pass, so a later reallocation of the
            // slotGrids vector does no harm.
            SlotGrid& slot = slotGrids.emplace_back();
            slot.configure(&rows);
            simulation.extractSlotGrid(slot);
            WinManager& manager = managers.emplace_back(simulation, stickies, jackpots, transforms);
            manager.setWinlines(&winlines);
            manager.setTiles(&tiles);
        }
        work.configure(&rows);
    }

    std::vector<SlotTile> tiles;
    std::vector<int> rows{3, 3, 3, 3, 3};
    // Each line names one row per column, from 0 to 2 because every column has three rows: {0, 1,
    // 2, 1, 0} runs down to the last row in the middle column and back up.
    Winlines winlines{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
                      {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {1, 0, 1, 2, 1}};
    TileGenerator generator;
    EmptySpacer spacer;
    NoStickies stickies;
    NoTransforms transforms;
    Jackpots jackpots;
    // A deque keeps references to its elements valid while it grows at the end, which matters
    // because each manager is constructed with a grid from here.
    std::deque<SimulationGrid> simulationGrids;
    std::vector<SlotGrid> slotGrids;
    std::deque<WinManager> managers;
    SlotGrid work;  // expansions change the grid they evaluate, so each run gets a fresh copy
};

void BM_WinManagerCalculate(benchmark::State& state, Features features) {
    Outcomes outcomes(features);
    size_t next = 0;
    int64_t wins = 0;
    for (auto _ : state) {
        // The copy is inside the timed loop, so its cost is part of the result.
        outcomes.work = outcomes.slotGrids[next];
        WinManager& manager = outcomes.managers[next];
        // After 256 iterations the same manager comes round again, so what its last calculation
        // left must be cleared first.
        manager.reset();
        manager.calculate(outcomes.work, 1.0f, 100);
        benchmark::DoNotOptimize(manager.getCurrentSpinWinCredits());
        wins += static_cast<int64_t>(manager.getWinData().size());
        // Index 255 is followed by 0.
        next = (next + 1) % Outcomes::kCount;
    }
    // The average is worked out here: 300 wins over 1,000 iterations show as 0.3.
    state.counters["winsPerSpin"] =
        benchmark::Counter(static_cast<double>(wins) / static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(BM_WinManagerCalculate, plain, Features::Plain);
BENCHMARK_CAPTURE(BM_WinManagerCalculate, multipliers, Features::Multipliers);
BENCHMARK_CAPTURE(BM_WinManagerCalculate, expanding, Features::Expanding);

void BM_WinDetectorCheckForWin(benchmark::State& state) {
    Outcomes outcomes(Features::Plain);
    WinDetector detector;
    detector.setTiles(&outcomes.tiles);
    // One list serves all iterations, so its storage can be reused instead of being built anew for
    // each grid.
    std::vector<WinData> wins;
    size_t next = 0;
    for (auto _ : state) {
        // The stored grid is passed without a copy, so the time is that of detection alone.
        detector.checkForWin(outcomes.slotGrids[next], outcomes.winlines, wins);
        benchmark::DoNotOptimize(wins.data());
        next = (next + 1) % Outcomes::kCount;
    }
}
BENCHMARK(BM_WinDetectorCheckForWin);

}  // namespace
