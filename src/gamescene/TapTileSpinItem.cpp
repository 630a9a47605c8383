/*
 * Builds a tap tile in two steps: create() makes the item and initialises it with a sprite frame,
 * then build() derives the scale from the resulting content size, so the frame has to be in place
 * first.
 */
#include "gamescene/TapTileSpinItem.h"

#include <new>

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"

TapTileSpinItem* TapTileSpinItem::create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                                         const engine::Size& cellSize) {
    GAME_ASSERT(simulationTile.getTile()->extraFlags.tapTileExtraFlag != nullptr,
                "TapTileSpinItem can be created only for tiles with TapTile extra flag");
    engine::SpriteFrame* frame = tileFrameOr(simulationTile, kFallbackFrameName);
    TapTileSpinItem* item = make(new (std::nothrow) TapTileSpinItem(simulationTile, tileView, cellSize),
                                 [&](TapTileSpinItem* created) { return created->initWithFrame(frame); });
    if (item != nullptr) {
        item->build();
    }
    return item;
}

void TapTileSpinItem::build() {
    const float width = getContentSize().width;
    // A picture without width keeps its scale, as dividing by it would fail. A 200-wide picture in
    // a 150-wide cell gets 0.75.
    if (width > 0) {
        setScale(m_cellSize.width / width);
    }
}
