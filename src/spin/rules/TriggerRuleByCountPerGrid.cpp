/*
 * Evaluates a trigger by counting its tile over the whole grid. An evaluation first counts matches
 * cheaply, and only when some row would fire does it ask the algorithm for positions and fill the
 * result. Tension and rigging derive their tile counts from the same rows. The algorithm's result
 * list is shared by evaluations, so positions are copied out before the next one, while the
 * properties pointer refers into this rule's own table.
 */
#include "spin/rules/TriggerRuleByCountPerGrid.h"

#include <algorithm>
#include <limits>

#include "engine/base/Assert.h"
#include "spin/algorithms/ScatterAlgorithm.h"
#include "spin/algorithms/TileMatch.h"
#include "spin/rules/PayTableLookup.h"
#include "spin/rules/TriggerRuleSupport.h"

TriggerRuleByCountPerGrid::TriggerRuleByCountPerGrid(const TriggerPayTableByCountContainer& rows, ScatterAlgorithm* algorithm)
    : m_paytable(rows), m_algorithm(algorithm) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

TriggerRuleByCountPerGrid::~TriggerRuleByCountPerGrid() = default;

TriggerData TriggerRuleByCountPerGrid::getTriggerData(const SlotTile* tile, const SlotGrid& grid,
                                                      const Winlines& winlines) const {
    TriggerData data;
    fillTriggerData(tile, grid, winlines, data);
    return data;
}

void TriggerRuleByCountPerGrid::fillTriggerData(const SlotTile* tile, const SlotGrid& grid, const Winlines&,
                                                TriggerData& data) const {
    // The caller may pass a result from an earlier firing, and the early return below would
    // otherwise leave it marked as triggered.
    data.clear();
    // Counted first: most grids fire nothing, and then no position list is built.
    size_t matched = 0;
    size_t places = 0;
    for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
        const std::vector<const SlotTile*>& shown = grid.getReelTiles(reel);
        places += shown.size();
        for (const SlotTile* place : shown) {
            matched += tile_match::isMatch(place, tile, false) ? 1u : 0u;
        }
    }
    // With rows for 5, 4 and 3 tiles, 4 matches select the row for 4, while 2 matches select none
    // and end the evaluation here.
    if (pay_table_detail::findRowForCount(m_paytable, matched) == nullptr) {
        return;
    }
    const std::vector<TilePosition>& positions = m_algorithm->getMatchedTilePositions(tile, grid, false);
    // The row is looked up again from the algorithm's own positions, so the granted properties
    // always agree with the positions reported.
    const TriggerPayTableRowByCount* row = pay_table_detail::findRowForCount(m_paytable, positions.size());
    if (row != nullptr) {
        data.isTriggered = true;
        data.gameModeProperties = &row->gameModeProperties;
        data.slotTile = tile;
        // Room for the whole grid at once: a kept list never grows again firing by firing.
        data.tilePositions.reserve(places);
        data.tilePositions.assign(positions.begin(), positions.end());
    }
}

size_t TriggerRuleByCountPerGrid::getFewestTilesToFire() const {
    // This start value survives when there are no rows, giving a count no grid can reach.
    size_t fewest = std::numeric_limits<size_t>::max();
    for (const TriggerPayTableRowByCount& row : m_paytable) {
        // Counts below 1 are raised to 1 because the row lookup never pays zero matches; this also
        // keeps a negative count from turning into a huge unsigned value.
        fewest = std::min(fewest, static_cast<size_t>(std::max(row.count, 1)));
    }
    return fewest;
}

int TriggerRuleByCountPerGrid::getTensionPosition(const SlotTile* tile, const SlotGrid& grid, const Winlines&) const {
    if (m_paytable.empty()) {
        return -1;
    }
    // tensionTileCount reads the last row, hence the empty check above. Rows 5, 4, 3 give k = 2,
    // so the reel of the second position is returned, or -1 with a single match.
    const size_t k = trigger_rule_detail::tensionTileCount(m_paytable);
    const std::vector<TilePosition>& positions = m_algorithm->getMatchedTilePositions(tile, grid, false);
    return positions.size() < k ? -1 : positions[k - 1].reel;
}

// Rows are visited in order, so where several rows grant the same kind of property the last
// one (the smallest count) is what the game mode ends up with.
GameModePropertyContainer TriggerRuleByCountPerGrid::getGameModeProperties() const {
    GameModePropertyContainer properties;
    for (const TriggerPayTableRowByCount& row : m_paytable) {
        properties.addPropertyClones(row.gameModeProperties);
    }
    return properties;
}

RigData TriggerRuleByCountPerGrid::getTriggerRigData(int tileId, const Winlines&) const {
    // A table without rows leaves 0, which marks the rule as unriggable. The minimum is searched
    // for, so this result does not depend on row order.
    int smallest = 0;
    if (!m_paytable.empty()) {
        smallest = std::min_element(m_paytable.begin(), m_paytable.end(), [](const auto& lhs, const auto& rhs) {
                       return lhs.count < rhs.count;
                   })->count;
    }
    return RigData(tileId, smallest, m_algorithm.get());
}
