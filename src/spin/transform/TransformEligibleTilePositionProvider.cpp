#include "spin/transform/TransformEligibleTilePositionProvider.h"

#include "level/data/SlotTile.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/wins/ITileStuckChecker.h"

TransformEligibleTilePositionProvider::TransformEligibleTilePositionProvider(const SimulationGrid& simulationGrid,
                                                                             const ITileStuckChecker& stuckChecker)
    : m_simulationGrid(&simulationGrid), m_stuckChecker(&stuckChecker) {}

std::vector<TilePosition> TransformEligibleTilePositionProvider::getTransformEligibleTilePositions(
    int targetTileId) const {
    std::vector<TilePosition> positions;
    collectTransformEligibleTilePositions(targetTileId, positions);
    return positions;
}

void TransformEligibleTilePositionProvider::collectTransformEligibleTilePositions(
    int targetTileId, std::vector<TilePosition>& positions) const {
    using Type = TileProperty::Type;
    // A tile with any of these marks stays as it is: one look at its mask.
    constexpr uint16_t kKeptMarks = static_cast<uint16_t>(
        (1u << static_cast<unsigned>(Type::Transformer)) | (1u << static_cast<unsigned>(Type::Blank)) |
        (1u << static_cast<unsigned>(Type::ReplacedByMystery)) | (1u << static_cast<unsigned>(Type::PieceOfMega)));
    positions.clear();
    const bool anyStuck = m_stuckChecker->isAnyTileStuck();
    m_simulationGrid->visitAll([&](const SimulationTile& tile, const TilePosition& position) {
        if ((tile.getProperties().getTypeMask() & kKeptMarks) != 0) {
            return;
        }
        const SlotTile* slotTile = tile.getTile();
        // The id first: the flags' walk is the longer look.
        if (slotTile == nullptr || slotTile->id == targetTileId || !slotTile->isEligibleToTransform()) {
            return;
        }
        if (anyStuck && m_stuckChecker->isTileAtPositionStuck(position)) {
            return;
        }
        positions.push_back(position);
    });
}
