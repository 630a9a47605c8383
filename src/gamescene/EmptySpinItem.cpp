/*
 * Makes a spin item that loads no picture: its init callback just reports success, and the scale
 * is set as for a drawn item.
 */
#include "gamescene/EmptySpinItem.h"

#include <new>

EmptySpinItem* EmptySpinItem::create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                                     const engine::Size& cellSize, float scale) {
    EmptySpinItem* item = make(new (std::nothrow) EmptySpinItem(simulationTile, tileView, cellSize),
                               [](EmptySpinItem*) { return true; });
    if (item != nullptr) {
        item->setScale(scale);
    }
    return item;
}
