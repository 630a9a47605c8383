#pragma once

#include <memory>
#include <vector>

#include "spin/TilePosition.h"
#include "spin/transform/TransformEligibleTilePositionProvider.h"
#include "spin/transform/TransformationData.h"
#include "spin/transform/TransformerTileProcessor.h"
#include "spin/transform/TurnedTilePositions.h"

class GameMode;
class GameModeManager;
class ITileStuckChecker;
class ReplacedByTransformProperty;
class ReplacedByTransformerTile;
class SimulationGrid;
class SlotGrid;
class TileGenerator;
class TileProperty;
struct SlotTile;
struct WinData;

// Performs a spin's transformation on one spinner state's grids and remembers which positions
// it turned. Two sources, never both in one game mode: the game mode's transform property (every
// eligible position with the per-tile chance, and at least one when any was eligible), or the
// transformer tiles of the grid (their pairs of position and transformer, each with the
// transformer's chance, and no at-least-one rule). A turned position gets a freshly built tile of
// the target, marked with what stood there, in the simulation grid, and the target in the slot
// grid.
//
// Chances are percentages drawn from NumberUtils as 1 to 100 (getRandomNumber(1, 101)): a chance
// of p percent succeeds p times in a hundred. The fallback of the at-least-one rule picks each
// eligible position equally often (getRandomNumber(0, count)). One draw per tried position, one
// for the fallback.
//
// Copied with its spinner state: the copy keeps its own set of turned positions and its own
// transformer map, and still acts on the grids (and asks the collaborators) of the original.
class Transformer {
public:
    Transformer(SimulationGrid& simulationGrid, SlotGrid& slotGrid, const GameModeManager& gameModeManager,
                const TileGenerator& tileGenerator, const ITileStuckChecker& stuckChecker);

    void detectTransformerTiles() { m_transformerTileProcessor.detectTransformerTiles(); }
    void clearTransformerTiles() { m_transformerTileProcessor.clearTransformerTiles(); }
    bool isAnyTransformerTile() const { return !m_transformerTileProcessor.getTransformerTileData().empty(); }
    bool hasAnyWinDependentTransformerTile() const { return m_transformerTileProcessor.hasAnyWinDependentTile(); }
    bool hasAnyTransformerTileInWin(const std::vector<WinData>& wins) const {
        return m_transformerTileProcessor.hasAnyTransformerTileInWin(wins);
    }

    void applyTransformation(const std::vector<WinData>& wins);
    void reset() { m_transformedTilePositionContainer.clear(); }

    void transformTileByTransformGameModeProperty(const GameMode& gameMode);
    void transformTilesAtPositions(const TransformationData& data);
    void transformTilesAtPositionsByTransformerTile(const TransformationDataByTransformerTile& data);
    void transformATileOnRandomPosition(const std::vector<TilePosition>& positions, const SlotTile* tile);
    void affirmAtLeastOneTransformedTileIfEligible(const std::vector<TilePosition>& positions, const SlotTile* tile);

    void transformTileOnCurrentPosition(const TilePosition& position, const SlotTile* tile);
    void transformTileOnCurrentPositionByTransformerTile(const TransformationPositionData& data, const SlotTile* tile);
    void replaceTileOnSimulationGridByTransformProperty(const TilePosition& position, const SlotTile* tile);
    void replaceTileOnSimulationByTransformerTile(const TransformationPositionData& data, const SlotTile* tile);
    void replaceTileOnSimulationGrid(const SlotTile* tile, std::shared_ptr<TileProperty> property,
                                     const TilePosition& position);
    std::shared_ptr<ReplacedByTransformProperty> getReplacedByTransformProperty(const TilePosition& position) const;
    std::shared_ptr<ReplacedByTransformerTile> getReplacedByTransformerTileProperty(
        const TransformationPositionData& data) const;

    bool isTileOnPositionTransformed(const TilePosition& position) const {
        return m_transformedTilePositionContainer.count(position) > 0;
    }
    const TurnedTilePositions& getTransformedTilePositionContainer() const {
        return m_transformedTilePositionContainer;
    }
    const TransformerTileProcessor& getTransformerTileProcessor() const { return m_transformerTileProcessor; }

private:
    SimulationGrid* m_simulationGrid;
    SlotGrid* m_slotGrid;
    const GameModeManager* m_gameModeManager;
    const TileGenerator* m_tileGenerator;
    const ITileStuckChecker* m_stuckChecker;
    TransformEligibleTilePositionProvider m_transformEligibleTilePositionProvider;
    // Reused from spin to spin, like the records below.
    TurnedTilePositions m_transformedTilePositionContainer;
    TransformerTileProcessor m_transformerTileProcessor;
    // Reused from spin to spin.
    TransformationData m_transformationData;
    // The transformer symbols' records of the last transformation, their lists' room kept.
    std::vector<TransformationDataByTransformerTile> m_transformationDataByTile;
};
