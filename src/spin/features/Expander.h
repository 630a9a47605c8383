#pragma once

#include <vector>

#include "spin/grid/ExpandedTile.h"

class ITileStuckChecker;
class ITileTransformedChecker;
class SimulationGrid;
class SlotGrid;
struct SlotTile;
struct WinData;

// Lets expanding symbols of a win grow over the other rows of their reel in the slot grid, so
// that the wins can be evaluated again with the reel filled. An expanding tile expands for its
// own wins and, when it is wild, for the wins it substitutes in; each reel expands at most once
// per evaluation, at the first qualifying win position met. Places holding a mega piece, a
// transformer tile, a tile that refuses wild substitution, a tile transformed in this spin or a
// sticky tile are never overwritten. Only the slot grid changes; the simulation grid is read.
//
// Held by the win manager of a spinner state; copies share the checkers and the grid.
class Expander {
public:
    Expander(const ITileTransformedChecker& transformChecker, const ITileStuckChecker& stuckChecker,
             const SimulationGrid& simulationGrid);

    // Expands every qualifying win position, in win order; the container must be empty
    // ("m_expandedTileContainer.empty()").
    void expandGridIfNecessary(SlotGrid& grid, const std::vector<WinData>& wins);
    // One win position; winTile is the win's tile (none for a precise or scatter-group win).
    void expandTileIfNecessary(SlotGrid& grid, const SlotTile* winTile, const TilePosition& position);

    bool isExpandedTileInReel(int reel) const;
    // The rows of the tile's reel that may be overwritten, ascending.
    std::vector<int> getAffectedRows(const TilePosition& tilePosition, int rowCount) const;
    bool shouldTileExpand(const TilePosition& tilePosition, const TilePosition& candidate) const;

    // The win manager empties the container before each evaluation.
    void clearExpandedTiles() { m_expandedTileContainer.clear(); }
    const std::vector<ExpandedTile>& getExpandedTileContainer() const { return m_expandedTileContainer; }

private:
    const ITileTransformedChecker* m_transformChecker;
    const SimulationGrid* m_simulationGrid;
    const ITileStuckChecker* m_stuckChecker;
    std::vector<ExpandedTile> m_expandedTileContainer;
};
