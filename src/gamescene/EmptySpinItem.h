#pragma once

#include "gamescene/SpinItem.h"

// Stands where nothing is drawn: an empty tile, or a place covered by a mega tile drawn on
// another reel. A sprite without a frame.
class EmptySpinItem : public SpinItem {
public:
    static EmptySpinItem* create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                                 const engine::Size& cellSize, float scale);

private:
    using SpinItem::SpinItem;
};
