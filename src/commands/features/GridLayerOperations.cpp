/*
 * Forwards the after-spin commands' calls to a grid layer and works out the slot grid's world
 * position from its widget. Both pointers are borrowed and not deleted here. The forwarding calls
 * go straight through the grid layer pointer and need it set, while getGridLayer() hands it out
 * even when it is null.
 */
#include "commands/features/GridLayerOperations.h"

#include "engine/actions/Action.h"
#include "gamescene/GridLayer.h"

GridLayerOperations::GridLayerOperations(GridLayer* gridLayer, engine::Node* slotGridLayout)
    : m_gridLayer(gridLayer), m_slotGridLayout(slotGridLayout) {}

engine::Node* GridLayerOperations::getGridLayer() const { return m_gridLayer; }

engine::FiniteAction* GridLayerOperations::getExpansionAction() {
    // The grid builds a finite group of expansions; anything else counts as not configured.
    return dynamic_cast<engine::FiniteAction*>(m_gridLayer->getExpansionAction());
}

bool GridLayerOperations::isPositionCoveredByStuckSpinItem(const TilePosition& position) const {
    return m_gridLayer->isPositionCoveredByStuckSpinItem(position);
}

void GridLayerOperations::displayMysteryTileSpineAnimations(const std::vector<TilePosition>& positions,
                                                            const Callback& onEnd) {
    m_gridLayer->displayMysteryTileSpineAnimations(positions, onEnd);
}

void GridLayerOperations::replaceNonStackedSpinItemAtPosition(const SimulationTile& tile,
                                                              const TilePosition& position) {
    m_gridLayer->replaceNonStackedSpinItemAtPosition(tile, position);
}

engine::Vec2 GridLayerOperations::getSlotGridWorldPosition() const {
    // A node's position is given in its parent's space, so the parent has to convert it. With the
    // widget at (10, 20) in an unscaled, unrotated parent whose origin is at (100, 50), the result
    // is (110, 70).
    engine::Node* parent = m_slotGridLayout->getParent();
    return parent != nullptr ? parent->toWorldSpace(m_slotGridLayout->getPosition()) : m_slotGridLayout->getPosition();
}

void GridLayerOperations::playTransformPositionAnimation(const std::pair<TilePosition, SimulationTile>& positionAndTile,
                                                         const PositionCallback& onEnd) {
    m_gridLayer->playTransformPositionAnimation(positionAndTile, onEnd);
}
