#pragma once

#include "gamescene/SpinItem.h"

// A tile the player taps for a reward; a level without its own picture shows "Tap_Tile.png",
// drawn as wide as the cell.
class TapTileSpinItem : public SpinItem {
public:
    static constexpr const char* kFallbackFrameName = "Tap_Tile.png";

    static TapTileSpinItem* create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                                   const engine::Size& cellSize);

    // Scales the picture to the cell width.
    void build();

private:
    using SpinItem::SpinItem;
};
