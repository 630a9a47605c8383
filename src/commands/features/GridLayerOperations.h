#pragma once

#include "commands/features/IGridLayerOperations.h"

class GridLayer;

// The after-spin commands' grid operations answered by the game scene's grid layer. The slot-grid
// widget is passed alongside, as the grid layer keeps it to itself.
class GridLayerOperations : public IGridLayerOperations {
public:
    GridLayerOperations(GridLayer* gridLayer, engine::Node* slotGridLayout);

    engine::Node* getGridLayer() const override;
    engine::FiniteAction* getExpansionAction() override;
    bool isPositionCoveredByStuckSpinItem(const TilePosition& position) const override;
    void displayMysteryTileSpineAnimations(const std::vector<TilePosition>& positions, const Callback& onEnd) override;
    void replaceNonStackedSpinItemAtPosition(const SimulationTile& tile, const TilePosition& position) override;
    engine::Vec2 getSlotGridWorldPosition() const override;
    void playTransformPositionAnimation(const std::pair<TilePosition, SimulationTile>& positionAndTile,
                                        const PositionCallback& onEnd) override;

private:
    GridLayer* m_gridLayer;
    engine::Node* m_slotGridLayout;
};
