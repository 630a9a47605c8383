/*
 * Every lookup here goes through getSpinItemAtPosition(): the world position is taken from the
 * item it finds, and the layer position converts that and adds the large-tile shift. The pair data
 * and the line list are read on each call, so answers follow their current state.
 */
#include "gamescene/TilePositionProvider.h"

#include "engine/base/Assert.h"
#include "gamescene/FormatText.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SpinLine.h"
#include "gamescene/StickyTileAndSpinItemPairData.h"

TilePositionProvider::TilePositionProvider(const StickyTileAndSpinItemPairData& stickyTileAndSpinItemPairData,
                                           const std::vector<SpinLine*>& spinLines, const engine::Size& cellSize)
    : m_stickyTileAndSpinItemPairData(stickyTileAndSpinItemPairData), m_spinLines(spinLines), m_cellSize(cellSize) {}

SpinItem* TilePositionProvider::getSpinItemAtPosition(const TilePosition& position) const {
    SpinItem* item = nullptr;
    // A sticky pair wins over the reel. In the other branch a negative reel turns into a huge
    // size_t, so the one size comparison rejects both ends.
    if (const StickyTileAndSpinItemPair* pair = m_stickyTileAndSpinItemPairData.findPairByTilePosition(position)) {
        item = pair->m_spinItem;
    } else if (static_cast<size_t>(position.reel) < m_spinLines.size() && m_spinLines[static_cast<size_t>(position.reel)] != nullptr) {
        item = m_spinLines[static_cast<size_t>(position.reel)]->getSpinItemByRow(position.row);
    }
    GAME_ASSERT(item != nullptr,
                formatText("Could not get SpinItem at position reel: %d row: %d", position.reel, position.row));
    return item;
}

engine::Vec2 TilePositionProvider::getTileGlobalPosition(const TilePosition& position) const {
    const SpinItem* item = getSpinItemAtPosition(position);
    // An item's position is relative to its parent, so the parent converts it and the item must be
    // attached to one.
    return item->getParent()->toWorldSpace(item->getPosition());
}

engine::Vec2 TilePositionProvider::getPositionByAnimationLayer(const engine::Node* layer, const TilePosition& position,
                                                               int heightInRows, int widthInReels) const {
    return layer->toNodeSpace(getTileGlobalPosition(position)) + getLargeTilePositionShift(heightInRows, widthInReels);
}

engine::Vec2 TilePositionProvider::getLargeTilePositionShift(int heightInRows, int widthInReels) const {
    // Half a cell for each extra reel or row: 3 reels by 2 rows of 100x80 cells gives (100, 40), a
    // single cell gives zero.
    return engine::Vec2(static_cast<float>(widthInReels - 1) * m_cellSize.width * 0.5f,
                        static_cast<float>(heightInRows - 1) * m_cellSize.height * 0.5f);
}
