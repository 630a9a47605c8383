/*
 * Appends a mega tile to its own reel and a matching piece to each neighbour on its right that it
 * spans. The origin's start row is measured first and handed down, and each neighbour is padded
 * with generated tiles up to that row before its piece goes in. The columns are changed in place
 * through a reference, so they and the mega tile must outlive the adder.
 */
#include "spin/grid/MegaTileAdder.h"

#include "engine/base/Assert.h"
#include "spin/random/TileGenerator.h"
#include "spin/tiles/MegaTileProperty.h"

MegaTileAdder::MegaTileAdder(SimulationTileColumns& columns, int megaTileReelIndex, const SimulationTile& megaTile,
                             const TileGenerator& tileGenerator)
    : m_reelContainer(columns),
      m_megaTileReelIndex(megaTileReelIndex),
      m_megaTile(megaTile),
      m_tileGenerator(tileGenerator) {
    GAME_ASSERT(m_megaTileReelIndex >= 0, "m_megaTileReelIndex >= 0");
}

void MegaTileAdder::addMegaSimulationTileToReel() {
    GAME_ASSERT(static_cast<size_t>(m_megaTileReelIndex) < m_reelContainer.size(),
                "m_megaTileReelIndex < m_reelContainer.size()");
    SimulationTileColumn& column = m_reelContainer[static_cast<size_t>(m_megaTileReelIndex)];
    // Measured before the append; afterwards the count would include the mega tile's own height
    // and the pieces would sit too low.
    const int startRow = getReelRowCount(column);
    column.push_back(m_megaTile);
    addPiecesOfMegaToAdjacentReels(startRow);
}

void MegaTileAdder::addPiecesOfMegaToAdjacentReels(int row) {
    const int reelCount = m_megaTile.getProperty<MegaTileProperty>(TileProperty::Type::Mega)->getReelCount();
    // The origin's reel is skipped since it already holds the tile itself: origin reel 1 with a
    // reel count of 3 visits reels 2 and 3.
    for (int reel = m_megaTileReelIndex + 1; reel < m_megaTileReelIndex + reelCount; ++reel) {
        addPiecesOfMegaToReel(reel, row);
    }
}

void MegaTileAdder::addPiecesOfMegaToReel(int reelIndex, int row) {
    GAME_ASSERT(static_cast<size_t>(reelIndex) < m_reelContainer.size(), "reelIndex < m_reelContainer.size()");
    SimulationTileColumn& column = m_reelContainer[static_cast<size_t>(reelIndex)];
    // With a start row of 3 and a neighbour already 1 row high, 2 tiles are added. A count of zero
    // or less adds none.
    getTilesToAddOnTopOfMega(row - getReelRowCount(column), reelIndex);

    SimulationTile piece(m_megaTile.getTile(), m_megaTile.getHeight());
    piece.setSplit(m_megaTile.isSplit());
    TilePropertyPool& pool = m_tileGenerator.getPropertyPool();
    m_megaTile.getProperties().forEachProperty([&piece, &pool](const std::shared_ptr<TileProperty>& property) {
        // The Mega property stays with the origin alone; the others are cloned, so the piece does
        // not share property objects with it.
        if (property->getType() != TileProperty::Type::Mega) {
            piece.addProperty(pool.clone(*property));
        }
    });
    column.push_back(std::move(piece));
}

int MegaTileAdder::getReelRowCount(const SimulationTileColumn& column) {
    // Heights are summed because a tile may cover several rows: tiles of heights 2 and 1 make 3
    // rows, not 2.
    int rows = 0;
    for (const SimulationTile& tile : column) {
        rows += tile.getHeight();
    }
    return rows;
}

void MegaTileAdder::getTilesToAddOnTopOfMega(int count, int reelIndex) {
    SimulationTileColumn& column = m_reelContainer[static_cast<size_t>(reelIndex)];
    for (int i = 0; i < count; ++i) {
        column.push_back(m_tileGenerator.generateShortSimulationTile(reelIndex, false));
    }
}
