/*
 * Turns tiles on two grids that must stay in step: each turn records the position, puts a marked
 * replacement in the simulation grid and sets the target in the slot grid. applyTransformation
 * picks one of two parallel paths, game mode property or transformer tiles, which differ in where
 * the positions come from and which mark the new tile carries, and meet again in
 * replaceTileOnSimulationGrid. The set of turned positions is shared state: it answers later
 * queries and tells the property path whether its fallback is needed, so it has to be emptied
 * before each run.
 */
#include "spin/transform/Transformer.h"

#include "engine/base/Assert.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/data/SlotTile.h"
#include "level/properties/TransformProperty.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/TileGenerator.h"
#include "spin/tiles/ReplacedByTransformProperty.h"
#include "spin/tiles/ReplacedByTransformerTile.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/transform/TransformPercentDraw.h"

// The processor is handed the provider member, so the provider has to be declared before it in the
// class; members are built in declaration order, not in the order of this list.
Transformer::Transformer(SimulationGrid& simulationGrid, SlotGrid& slotGrid, const GameModeManager& gameModeManager,
                         const TileGenerator& tileGenerator, const ITileStuckChecker& stuckChecker)
    : m_simulationGrid(&simulationGrid),
      m_slotGrid(&slotGrid),
      m_gameModeManager(&gameModeManager),
      m_tileGenerator(&tileGenerator),
      m_stuckChecker(&stuckChecker),
      m_transformEligibleTilePositionProvider(simulationGrid, stuckChecker, &tileGenerator),
      m_transformerTileProcessor(simulationGrid, m_transformEligibleTilePositionProvider) {}

void Transformer::applyTransformation(const std::vector<WinData>& wins) {
    // Must come before either path: a position left from the last spin would make the fallback
    // believe that something had already turned.
    m_transformedTilePositionContainer.clear();
    const GameMode& gameMode = *m_gameModeManager->getActiveTransitionGameMode();
    if (gameMode.hasProperty(GameModeProperty::Type::Transform)) {
        transformTileByTransformGameModeProperty(gameMode);
        return;
    }
    // Every record is worked out before the first tile turns, so replacements made in the loop
    // below cannot change which positions are tried.
    m_transformerTileProcessor.collectTransformationData(wins, m_transformationDataByTile);
    for (const TransformationDataByTransformerTile& data : m_transformationDataByTile) {
        transformTilesAtPositionsByTransformerTile(data);
    }
}

// Fills the reused record from the property, tries each eligible position once, then lets the
// fallback look at the result. The fallback needs the same position list, so the record must stay
// unchanged between the two calls.
void Transformer::transformTileByTransformGameModeProperty(const GameMode& gameMode) {
    const auto property = gameMode.getProperties().getProperty<TransformProperty>(GameModeProperty::Type::Transform);
    m_transformationData.probability = property->getTileTransformationProbability();
    m_transformationData.targetTileId = property->getTransformToTileId();
    m_transformEligibleTilePositionProvider.collectTransformEligibleTilePositions(m_transformationData.targetTileId,
                                                                                  m_transformationData.positions);
    transformTilesAtPositions(m_transformationData);
    affirmAtLeastOneTransformedTileIfEligible(m_transformationData.positions,
                                              m_gameModeManager->getSlotTileById(m_transformationData.targetTileId));
}

void Transformer::transformTilesAtPositions(const TransformationData& data) {
    if (data.positions.empty()) {
        return;
    }
    const SlotTile* target = m_gameModeManager->getSlotTileById(data.targetTileId);
    for (const TilePosition& position : data.positions) {
        // A separate draw for each position: with a probability of 30, draws of 12, 30 and 31 turn
        // the first two positions and leave the third. At 100 every position turns, at 0 none
        // does.
        if (transform_draw::drawPercent() <= data.probability) {
            transformTileOnCurrentPosition(position, target);
        }
    }
}

void Transformer::transformTilesAtPositionsByTransformerTile(const TransformationDataByTransformerTile& data) {
    if (data.positions.empty()) {
        return;
    }
    const SlotTile* target = m_gameModeManager->getSlotTileById(data.targetTileId);
    for (const TransformationPositionData& pair : data.positions) {
        // Same test as in transformTilesAtPositions, but with no fallback afterwards: a
        // transformer may end the spin having turned nothing.
        if (transform_draw::drawPercent() <= data.probability) {
            transformTileOnCurrentPositionByTransformerTile(pair, target);
        }
    }
}

void Transformer::affirmAtLeastOneTransformedTileIfEligible(const std::vector<TilePosition>& positions,
                                                            const SlotTile* tile) {
    // No eligible position means nothing can be forced. In that case the set stays empty, and
    // TransformManager takes this as a reason to try again on the next spin.
    if (!positions.empty() && m_transformedTilePositionContainer.empty()) {
        transformATileOnRandomPosition(positions, tile);
    }
}

void Transformer::transformATileOnRandomPosition(const std::vector<TilePosition>& positions, const SlotTile* tile) {
    GAME_ASSERT(m_transformedTilePositionContainer.empty(),
                "Position container should be empty if there were transform eligible tile but none of has been "
                "transformed");
    GAME_ASSERT(!positions.empty(), "There should be at least one transform eligible position");
    // For four positions the index is 0 to 3. The assertion above matters because a count of zero
    // would leave no valid index.
    const size_t index = transform_draw::drawIndex(positions.size());
    transformTileOnCurrentPosition(positions[index], tile);
}

// Both grids are written here, so callers should come through this method and not call the replace
// methods alone, which leave the slot grid and the set of turned positions untouched.
void Transformer::transformTileOnCurrentPosition(const TilePosition& position, const SlotTile* tile) {
    m_transformedTilePositionContainer.insert(position);
    replaceTileOnSimulationGridByTransformProperty(position, tile);
    m_slotGrid->setSlotTile(tile, position);
}

void Transformer::transformTileOnCurrentPositionByTransformerTile(const TransformationPositionData& data,
                                                                  const SlotTile* tile) {
    m_transformedTilePositionContainer.insert(data.position);
    replaceTileOnSimulationByTransformerTile(data, tile);
    m_slotGrid->setSlotTile(tile, data.position);
}

void Transformer::replaceTileOnSimulationGridByTransformProperty(const TilePosition& position, const SlotTile* tile) {
    // The mark is built as an argument, so it reads the old tile before
    // replaceTileOnSimulationGrid overwrites it. Building it afterwards would record the target as
    // the replaced tile.
    replaceTileOnSimulationGrid(tile, getReplacedByTransformProperty(position), position);
}

void Transformer::replaceTileOnSimulationByTransformerTile(const TransformationPositionData& data,
                                                           const SlotTile* tile) {
    // The same order holds here: the mark takes the old tile from the grid first, then the grid
    // gets the new one.
    replaceTileOnSimulationGrid(tile, getReplacedByTransformerTileProperty(data), data.position);
}

void Transformer::replaceTileOnSimulationGrid(const SlotTile* tile, std::shared_ptr<TileProperty> property,
                                              const TilePosition& position) {
    SimulationTile replacement = m_tileGenerator->generateSimulationTileFromSlotTile(tile);
    // The mark goes on before the tile is handed to the grid, so the grid receives it complete.
    replacement.addProperty(std::move(property));
    m_simulationGrid->replaceSimulationTile(position, replacement);
}

std::shared_ptr<ReplacedByTransformProperty> Transformer::getReplacedByTransformProperty(
    const TilePosition& position) const {
    const SlotTile* replaced = m_simulationGrid->getSimulationTileBySlotGridPosition(position).getTile();
    return m_tileGenerator->getPropertyPool().make<ReplacedByTransformProperty>(replaced);
}

std::shared_ptr<ReplacedByTransformerTile> Transformer::getReplacedByTransformerTileProperty(
    const TransformationPositionData& data) const {
    const SlotTile* replaced = m_simulationGrid->getSimulationTileBySlotGridPosition(data.position).getTile();
    // Besides the replaced tile, this mark keeps the position of the transformer that acted, which
    // the mark of the property path has no counterpart for.
    return m_tileGenerator->getPropertyPool().make<ReplacedByTransformerTile>(replaced, data.transformerPosition);
}
