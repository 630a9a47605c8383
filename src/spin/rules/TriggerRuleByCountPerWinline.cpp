/*
 * Evaluates a trigger along win lines. The line with the most matches is found first, then matched
 * again to obtain its positions, and the row for that count decides whether the trigger fires.
 * Tension instead stops at the first line with enough tiles. Each matching call may reuse the
 * algorithm's result list, so a count or position is taken from it before the next call. The
 * reported line id is an index into the win lines passed in.
 */
#include "spin/rules/TriggerRuleByCountPerWinline.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "spin/algorithms/IWinlineAlgorithm.h"
#include "spin/rules/PayTableLookup.h"
#include "spin/rules/TriggerRuleSupport.h"

TriggerRuleByCountPerWinline::TriggerRuleByCountPerWinline(const TriggerPayTableByCountContainer& rows, IWinlineAlgorithm* algorithm)
    : m_paytable(rows), m_algorithm(algorithm) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

TriggerRuleByCountPerWinline::~TriggerRuleByCountPerWinline() = default;

int TriggerRuleByCountPerWinline::getMaxMatchedWinLineId(const SlotTile* tile, const SlotGrid& grid,
                                                         const Winlines& winlines) const {
    int best = 0;
    size_t bestCount = 0;
    for (size_t winlineId = 0; winlineId < winlines.size(); ++winlineId) {
        // Only the size is kept, since the next line's match may overwrite the list.
        const size_t count = m_algorithm->getMatchedTilePositions(tile, grid, winlines[winlineId], false).size();
        // The strict comparison keeps the earliest line on a tie: counts 2, 4, 4 select index 1.
        // If no line matches, index 0 remains and its zero positions fire nothing.
        if (count > bestCount) {
            bestCount = count;
            best = static_cast<int>(winlineId);
        }
    }
    return best;
}

TriggerData TriggerRuleByCountPerWinline::getTriggerData(const SlotTile* tile, const SlotGrid& grid,
                                                         const Winlines& winlines) const {
    TriggerData data;
    // getMaxMatchedWinLineId returns 0 even without win lines, so indexing with its answer needs
    // at least one line.
    if (winlines.empty()) {
        return data;
    }
    const int winlineId = getMaxMatchedWinLineId(tile, grid, winlines);
    // The search ended on the last line, so the winning line is matched again to get its own
    // positions.
    const std::vector<TilePosition>& positions =
        m_algorithm->getMatchedTilePositions(tile, grid, winlines[static_cast<size_t>(winlineId)], false);
    const TriggerPayTableRowByCount* row = pay_table_detail::findRowForCount(m_paytable, positions.size());
    if (row != nullptr) {
        data.isTriggered = true;
        data.gameModeProperties = &row->gameModeProperties;
        data.slotTile = tile;
        data.winlineId = winlineId;
        // Copied, because the algorithm's list changes with later evaluations while the caller
        // keeps this result.
        data.tilePositions = positions;
    }
    return data;
}

int TriggerRuleByCountPerWinline::getTensionPosition(const SlotTile* tile, const SlotGrid& grid,
                                                     const Winlines& winlines) const {
    if (m_paytable.empty()) {
        return -1;
    }
    const size_t k = trigger_rule_detail::tensionTileCount(m_paytable);
    for (const Winline& winline : winlines) {
        const std::vector<TilePosition>& positions = m_algorithm->getMatchedTilePositions(tile, grid, winline, false);
        // Lines are tried in order and the first with k or more positions answers, even if a later
        // one has more. Rows 5, 4, 3 give k = 2, so line counts 1, 2, 4 yield the second tile's
        // reel on the second line.
        if (positions.size() >= k) {
            return positions[k - 1].reel;
        }
    }
    return -1;
}

// Rows are visited in order, so where several rows grant the same kind of property the last
// one (the smallest count) is what the game mode ends up with.
GameModePropertyContainer TriggerRuleByCountPerWinline::getGameModeProperties() const {
    GameModePropertyContainer properties;
    for (const TriggerPayTableRowByCount& row : m_paytable) {
        properties.addPropertyClones(row.gameModeProperties);
    }
    return properties;
}

RigData TriggerRuleByCountPerWinline::getTriggerRigData(int tileId, const Winlines&) const {
    // Unlike the grid rule, which asks for its smallest count, this one asks for its largest: rows
    // 5, 4, 3 request 5 tiles. Without rows the 0 marks the rule as unriggable.
    int largest = 0;
    if (!m_paytable.empty()) {
        largest = std::max_element(m_paytable.begin(), m_paytable.end(), [](const auto& lhs, const auto& rhs) {
                      return lhs.count < rhs.count;
                  })->count;
    }
    return RigData(tileId, largest, m_algorithm.get());
}
