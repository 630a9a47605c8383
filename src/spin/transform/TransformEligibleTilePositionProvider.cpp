#include "spin/transform/TransformEligibleTilePositionProvider.h"

#include <cstdint>

#include "level/data/SlotTile.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/random/TileGenerator.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/wins/ITileStuckChecker.h"

namespace {

bool mayTurnInto(const SlotTile& tile, int targetTileId) {
    return tile.id != targetTileId && tile.isEligibleToTransform();
}

}  // namespace

TransformEligibleTilePositionProvider::TransformEligibleTilePositionProvider(const SimulationGrid& simulationGrid,
                                                                             const ITileStuckChecker& stuckChecker,
                                                                             const TileGenerator* tileGenerator)
    : m_simulationGrid(&simulationGrid), m_stuckChecker(&stuckChecker), m_tileGenerator(tileGenerator) {}

std::vector<TilePosition> TransformEligibleTilePositionProvider::getTransformEligibleTilePositions(
    int targetTileId) const {
    std::vector<TilePosition> positions;
    collectTransformEligibleTilePositions(targetTileId, positions);
    return positions;
}

const TransformEligibleTilePositionProvider::EligibleTiles& TransformEligibleTilePositionProvider::eligibleTilesFor(
    int targetTileId) const {
    const std::vector<SlotTile>* tiles = m_tileGenerator != nullptr ? m_tileGenerator->getCurrentTiles() : nullptr;
    const unsigned long long listEpoch = m_tileGenerator != nullptr ? m_tileGenerator->getListEpoch() : 0;
    for (const EligibleTiles& known : m_eligibleTiles) {
        if (known.tiles == tiles && known.tiles != nullptr && known.listEpoch == listEpoch &&
            known.targetTileId == targetTileId) {
            return known;
        }
    }
    EligibleTiles& known = m_eligibleTiles[m_nextReplaced];
    m_nextReplaced = (m_nextReplaced + 1) % kKeptSets;
    known = EligibleTiles{nullptr, listEpoch, targetTileId, 0};
    if (tiles != nullptr && tiles->size() <= 64) {
        for (size_t index = 0; index < tiles->size(); ++index) {
            if (mayTurnInto((*tiles)[index], targetTileId)) known.mask |= uint64_t{1} << index;
        }
        known.tiles = tiles;
    }
    return known;
}

void TransformEligibleTilePositionProvider::collectTransformEligibleTilePositions(
    int targetTileId, std::vector<TilePosition>& positions) const {
    using Type = TileProperty::Type;
    // A tile with any of these marks stays as it is: one look at its mask.
    constexpr uint16_t kKeptMarks = static_cast<uint16_t>(
        (1u << static_cast<unsigned>(Type::Transformer)) | (1u << static_cast<unsigned>(Type::Blank)) |
        (1u << static_cast<unsigned>(Type::ReplacedByMystery)) | (1u << static_cast<unsigned>(Type::PieceOfMega)));
    const bool anyStuck = m_stuckChecker->isAnyTileStuck();
    const EligibleTiles& eligible = eligibleTilesFor(targetTileId);
    // Tiles of the set by their bit, found by their offset from the set's first tile; any other
    // tile (a rigged one, say) by its id and flags.
    const uintptr_t first =
        eligible.tiles != nullptr ? reinterpret_cast<uintptr_t>(eligible.tiles->data()) : uintptr_t{0};
    const uintptr_t span = eligible.tiles != nullptr ? eligible.tiles->size() * sizeof(SlotTile) : 0;
    const uint64_t mask = eligible.mask;
    // Whether a tile may turn follows the draw, so a branch on it would go the wrong way every
    // other place: the walk notes each place's answer as a bit (for the set's tiles by masks
    // alone), the stuck places are then taken out, and only the kept places are listed, in the
    // walk's order.
    const auto mayTurn = [&](const SimulationTile& tile) -> uint64_t {
        const uint64_t unmarked = static_cast<uint64_t>((tile.getProperties().getTypeMask() & kKeptMarks) == 0);
        const SlotTile* slotTile = tile.getTile();
        const uintptr_t offset = reinterpret_cast<uintptr_t>(slotTile) - first;
        if (offset < span) {
            return (mask >> (offset / sizeof(SlotTile))) & unmarked;
        }
        return static_cast<uint64_t>(unmarked != 0 && slotTile != nullptr && mayTurnInto(*slotTile, targetTileId));
    };
    positions.clear();
    const size_t places = m_simulationGrid->getVisiblePlaceCount();
    if (places > 64) {
        m_simulationGrid->visitAll([&](const SimulationTile& tile, const TilePosition& position) {
            if (mayTurn(tile) != 0 && !(anyStuck && m_stuckChecker->isTileAtPositionStuck(position))) {
                positions.push_back(position);
            }
        });
        return;
    }
    uint64_t kept = 0;
    size_t place = 0;
    m_simulationGrid->visitAll([&](const SimulationTile& tile, const TilePosition&) {
        kept |= mayTurn(tile) << place;
        ++place;
    });
    const TilePosition* const visited = m_simulationGrid->getVisiblePlacePositions();
    if (anyStuck) {
        for (uint64_t left = kept; left != 0; left &= left - 1) {
            const int at = __builtin_ctzll(left);
            if (m_stuckChecker->isTileAtPositionStuck(visited[at])) kept &= ~(uint64_t{1} << at);
        }
    }
    for (; kept != 0; kept &= kept - 1) {
        positions.push_back(visited[__builtin_ctzll(kept)]);
    }
}
