#pragma once

#include <memory>
#include <set>
#include <vector>

#include "spin/TilePosition.h"
#include "spin/sticky/StickySlotTile.h"
#include "spin/wins/ITileStuckChecker.h"

class SimulationTile;
class SpinnerStateContainer;
class TileGenerator;
struct SlotTile;

// All sticky tiles of the current game mode. A game mode's start places its configured start
// tiles; each spin start ages and moves the tiles and writes them over the generated slot grid;
// after the evaluation the sticky symbols of the outcome stick (only those in a win, when the
// symbol is win-dependent). Positions under a sticky tile count as stuck for the features that
// would change them.
//
// Only tiles entirely inside their reel stick, and never over an existing sticky tile. A symbol
// that moves ("Direction") needs a grid whose reels all have the same rows, checked when the game
// mode starts.
class StickyTileProcessor : public ITileStuckChecker {
public:
    using StickyTiles = std::vector<std::shared_ptr<StickySlotTile>>;
    using TilePositionSet = std::set<TilePosition>;

    StickyTileProcessor(const TileGenerator& tileGenerator, SpinnerStateContainer& spinnerStateContainer);

    // Game-mode start: the mode's rows per reel and tiles (neither owned); the list restarts
    // with the mode's start tiles.
    void reset(const std::vector<int>* rowCountPerReel, const std::vector<SlotTile>* tiles);
    // The same for a tile set the caller knows holds no sticky tile: no start tiles, no walk.
    void resetWithoutStickyTiles(const std::vector<int>* rowCountPerReel);
    void setStickyTilesWithStartParameter(const std::vector<SlotTile>& tiles);

    // Spin start.
    void applyExistingStickies();
    void updateExistingStickyTiles();
    void removeExpiredStickyTiles();
    void updateStickyTiles();
    void replaceGridTilesWithStickies();

    // After the evaluation.
    void detectNewStickyTiles();
    TilePositionSet getPositionsToStick(const TilePositionSet& stickablePositions) const;
    TilePositionSet getStickableTilePositions() const;
    bool isStickyWinDependent(const TilePositionSet& stickablePositions) const;
    TilePositionSet detectInvolvedInWinStickyTilePositions(const TilePositionSet& stickablePositions) const;
    void stickTiles(const TilePositionSet& positions);
    void addStickyTileForSimulationTile(const SimulationTile& tile, const TilePosition& position);
    int getTileTopRowInGrid(const SimulationTile& tile, const TilePosition& position) const;
    int getTileBottomRowInGrid(const SimulationTile& tile, const TilePosition& position) const;

    // Start tiles.
    void addStickyTileForSlotTile(const SlotTile* tile, const TilePosition& position, const std::vector<int>& heights);
    std::vector<int> getPossibleTileHeightsAtPosition(const SlotTile& tile, const TilePosition& position) const;
    void addStickyTilesAtSpecificPositions(const SlotTile& tile);
    void addStickyTilesAtRandomPositions(const SlotTile& tile);
    std::vector<TilePosition> getAllGridPositions() const;

    bool isTileAtPositionStuck(const TilePosition& position) const override;
    bool isAnyTileStuck() const override { return !m_stickyTiles.empty(); }
    const StickyTiles& getStickyDataArray() const { return m_stickyTiles; }

    // Queries on the current spinner state.
    bool areTilePositionsStuck(const TilePosition& position, int height) const;
    bool isStickyTileAtPosition(const TilePosition& position) const;
    bool canTileStickAtPosition(const TilePosition& position) const;
    bool isTileStickyAndPositionStuckable(const TilePosition& position) const;
    // The last row, walking from the position up (or down), that still shows the same
    // simulation tile; the walk never reaches limitRow.
    int getSimulationTileChangePosition(const SimulationTile& tile, const TilePosition& position, int limitRow,
                                        bool upward) const;

private:
    int rowsOfReel(int reel) const;
    bool isSameSimulationTile(const TilePosition& lhs, const TilePosition& rhs) const;

    const TileGenerator* m_tileGenerator;
    SpinnerStateContainer* m_spinnerStateContainer;
    StickyTiles m_stickyTiles;
    const std::vector<int>* m_rowCountPerReel = nullptr;
};
