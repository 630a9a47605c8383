#pragma once

#include "engine/base/Types.h"
#include "levelassets/SlotTileView.h"

// One symbol's win border request, built by the grid for each won symbol that names a border.
// The view is the spin item's own, so it must outlive the request (the request is used at once).
struct TileBorderAnimationData {
    const SlotTileView& getSlotTileView() const { return *view; }

    const SlotTileView* view = nullptr;
    engine::Vec2 position;  // centre of the topmost cell the symbol covers, in the grid's space
    int height = 1;         // rows the symbol covers on its reel
    int width = 1;          // reels it covers: its mega width, else 1
};
