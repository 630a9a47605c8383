#pragma once

// Checks every generated simulation grid must pass, whichever tiles and draws made it.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "spin/TilePosition.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/tiles/SimulationTile.h"

namespace grid_checks {

using StackedGrid = std::vector<std::vector<std::reference_wrapper<const SimulationTile>>>;

// A visible place is covered by the stacked grid's tile at its reel's top row plus the place's
// row, and the slot grid extracted from the grid shows that tile there. Returns the covering
// tile for further checks.
inline const SimulationTile& expectPlaceShown(const SimulationGrid& grid, const SlotGrid& slotGrid,
                                              const StackedGrid& stacked, const TilePosition& place) {
    const SimulationTile& covering = grid.getSimulationTileBySlotGridPosition(place);
    const size_t stackedRow = static_cast<size_t>(grid.getTopRowForReel(place.reel) + place.row);
    EXPECT_EQ(&covering, &stacked[static_cast<size_t>(place.reel)][stackedRow].get());
    EXPECT_EQ(slotGrid.getSlotTile(place), covering.getTile());
    return covering;
}

// A reel holding a piece of a mega tile shows the top of its column, so the piece stays level
// with its origin.
inline void expectReelsWithMegaPiecesAtTheTop(const SimulationGrid& grid) {
    for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
        if (grid.isPieceOfMegaTileFoundOnReel(reel)) {
            EXPECT_EQ(grid.getTopRowForReel(reel), 0);
        }
    }
}

}  // namespace grid_checks
