#pragma once

// Tile sets and grids written out in tests: a grid is a list of rows, top row first, each a
// space-separated list of tile names, one per reel; "-" marks a place a shorter reel does not
// have (only below its last row).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "level/extraflags/ExpandingExtraFlag.h"
#include "level/extraflags/ExpandingSingleExtraFlag.h"
#include "level/data/PayTableRowByCount.h"
#include "level/data/PayTableRowPrecise.h"
#include "level/extraflags/RubyExtraFlag.h"
#include "level/data/SlotTile.h"
#include "spin/TilePosition.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"
#include "spin/features/ITileTransformedChecker.h"
#include "spin/grid/EmptySpacer.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/TileGenerator.h"
#include "spin/rules/WinRuleByCountPerGrid.h"
#include "spin/rules/WinRuleByCountPerWinline.h"
#include "spin/rules/WinRulePrecise.h"
#include "spin/wins/ITileStuckChecker.h"
#include "spin/wins/IWonJackpotAmountProvider.h"
#include "spin/wins/WinData.h"

namespace pinned {

inline SlotTile plainTile(const std::string& name, int id) {
    SlotTile tile;
    tile.id = id;
    tile.name = name;
    return tile;
}

inline SlotTile wildTile(const std::string& name, int id) {
    SlotTile tile = plainTile(name, id);
    tile.extraFlags.isWild = true;
    return tile;
}

// A tile paying along win lines, left to right, with rows given largest count first.
inline SlotTile lineTile(const std::string& name, int id, PayTableByCount rows) {
    SlotTile tile = plainTile(name, id);
    tile.winrule = std::make_shared<WinRuleByCountPerWinline>(rows, new LeftToRightAlgorithm(), false);
    return tile;
}

inline SlotTile scatterTile(const std::string& name, int id, PayTableByCount rows) {
    SlotTile tile = plainTile(name, id);
    tile.winrule = std::make_shared<WinRuleByCountPerGrid>(rows, new ScatterAlgorithm(), false);
    return tile;
}

inline SlotTile preciseTile(const std::string& name, int id, PayTablePrecise rows) {
    SlotTile tile = plainTile(name, id);
    tile.winrule = std::make_shared<WinRulePrecise>(rows, new PreciseAlgorithm());
    return tile;
}

inline const SlotTile* find(const std::vector<SlotTile>& tiles, const std::string& name) {
    for (const SlotTile& tile : tiles) {
        if (tile.name == name) {
            return &tile;
        }
    }
    ADD_FAILURE() << "no tile named " << name;
    return nullptr;
}

inline std::vector<std::vector<std::string>> splitRows(const std::vector<std::string>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : rows) {
        std::istringstream words(row);
        std::vector<std::string> line;
        for (std::string word; words >> word;) {
            line.push_back(word);
        }
        cells.push_back(line);
    }
    return cells;
}

// Rows per reel of a written grid.
inline std::vector<int> rowCountsOf(const std::vector<std::string>& rows) {
    const auto cells = splitRows(rows);
    std::vector<int> counts(cells.empty() ? 0 : cells.front().size(), 0);
    for (const auto& line : cells) {
        for (size_t reel = 0; reel < line.size() && reel < counts.size(); ++reel) {
            if (line[reel] != "-") {
                ++counts[reel];
            }
        }
    }
    return counts;
}

template <typename Visit>
void forEachPlace(const std::vector<std::string>& rows, Visit&& visit) {
    const auto cells = splitRows(rows);
    for (size_t row = 0; row < cells.size(); ++row) {
        for (size_t reel = 0; reel < cells[row].size(); ++reel) {
            if (cells[row][reel] != "-") {
                visit(TilePosition(static_cast<int>(reel), static_cast<int>(row)), cells[row][reel]);
            }
        }
    }
}

inline SlotGrid slotGrid(const std::vector<SlotTile>& tiles, const std::vector<std::string>& rows) {
    const std::vector<int> counts = rowCountsOf(rows);
    SlotGrid grid;
    grid.configure(&counts);
    forEachPlace(rows, [&](const TilePosition& position, const std::string& name) {
        grid.setSlotTile(find(tiles, name), position);
    });
    return grid;
}

// A slot grid read back as written rows ("-" below a shorter reel's last row).
inline std::vector<std::string> rowsOf(const SlotGrid& grid) {
    std::vector<std::string> rows;
    for (int row = 0; row < grid.getMaxRows(); ++row) {
        std::string line;
        for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
            line += line.empty() ? "" : " ";
            line += row < grid.getRowsCountForReel(reel) ? grid.getSlotTile(TilePosition(reel, row))->name : "-";
        }
        rows.push_back(line);
    }
    return rows;
}

inline std::vector<TilePosition> positions(std::initializer_list<std::pair<int, int>> reelRows) {
    std::vector<TilePosition> list;
    for (const auto& [reel, row] : reelRows) {
        list.emplace_back(reel, row);
    }
    return list;
}

inline std::vector<TilePosition> positionsOf(const TilePositionList& list) {
    return std::vector<TilePosition>(list.begin(), list.end());
}

class FakeStuckChecker : public ITileStuckChecker {
public:
    bool isTileAtPositionStuck(const TilePosition& position) const override { return stuck.count(position) > 0; }
    std::set<TilePosition> stuck;
};

class FakeTransformedChecker : public ITileTransformedChecker {
public:
    bool isTileOnPositionTransformed(const TilePosition& position) const override {
        return transformed.count(position) > 0;
    }
    std::set<TilePosition> transformed;
};

// Pays a jackpot value times 1000 while eligible.
class FakeJackpotProvider : public IWonJackpotAmountProvider {
public:
    bool isJackpotEligible() const override { return eligible; }
    int64_t getWonJackpotAmount(int jackpot) const override { return static_cast<int64_t>(jackpot) * 1000; }
    bool eligible = true;
};

// Overwrites the grid's visible places with one-row tiles of the set, as written, and shows the
// result in the slot grid.
inline void pinRows(SimulationGrid& grid, SlotGrid& slot, const std::vector<SlotTile>& tiles,
                    const std::vector<std::string>& rows) {
    forEachPlace(rows, [&](const TilePosition& position, const std::string& name) {
        grid.replaceSimulationTile(position, SimulationTile(find(tiles, name), 1));
    });
    grid.extractSlotGrid(slot);
}

// Adds a mark to the tile at a visible place.
inline void addMark(SimulationGrid& grid, const TilePosition& position, std::shared_ptr<TileProperty> property) {
    SimulationTile marked = grid.getSimulationTileBySlotGridPosition(position);
    marked.addProperty(std::move(property));
    grid.replaceSimulationTile(position, marked);
}

// A simulation grid and its slot grid holding exactly the written tiles, each one row high,
// with the feature checkers that a win manager and an expander consult. The simulation grid is
// generated from a one-tile filler set first, so that its windows and mapping are real, and
// then every visible place is overwritten.
class PinnedGrids {
public:
    explicit PinnedGrids(const std::vector<std::string>& rows) : rowCounts(rowCountsOf(rows)) {
        SlotTile filler = plainTile("Filler", 999);
        filler.probabilities.assign(rowCounts.size(), 1.0f);
        filler.isMostHighValueSymbol.assign(rowCounts.size(), false);
        fillerTiles.push_back(filler);
        generator.setCurrentTiles(&fillerTiles);
        simulationGrid.configure(&rowCounts);
        simulationGrid.generateGrid();
        slot.configure(&rowCounts);
        m_rows = rows;
    }

    // Writes the tiles in; call again after changing the tile set. Other rows of the same shape
    // replace the grid (a cascade's next grid, say); their tiles carry no marks.
    void pin(const std::vector<SlotTile>& tiles) { pin(tiles, m_rows); }
    void pin(const std::vector<SlotTile>& tiles, const std::vector<std::string>& rows) {
        EXPECT_EQ(rowCountsOf(rows), rowCounts) << "a pinned grid keeps its shape";
        pinRows(simulationGrid, slot, tiles, rows);
    }

    void addProperty(const TilePosition& position, std::shared_ptr<TileProperty> property) {
        addMark(simulationGrid, position, std::move(property));
    }

    std::vector<int> rowCounts;
    std::vector<SlotTile> fillerTiles;
    TileGenerator generator;
    EmptySpacer emptySpacer;
    SimulationGrid simulationGrid{generator, emptySpacer};
    SlotGrid slot;
    FakeStuckChecker stuckChecker;
    FakeTransformedChecker transformedChecker;
    FakeJackpotProvider jackpotProvider;

private:
    std::vector<std::string> m_rows;
};

}  // namespace pinned
