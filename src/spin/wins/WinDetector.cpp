/*
 * Finds a grid's wins by one of two routes: tables prepared for the mode's own tiles and lines, or
 * a general walk that asks the rules of each distinct tile. The setters only record the tile set
 * and drop the pointer to the current tables, which the next grid that may use them finds or
 * builds. On the general route the lines are first sorted into bit masks by what their first place
 * shows, so that left-to-right rules walk only lines that can pay. The list found there is then
 * cut down to one win per line.
 */
#include "spin/wins/WinDetector.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>

#include "level/data/SlotTile.h"
#include "spin/grid/SlotGrid.h"
#include "spin/rules/IWinRule.h"
#include "spin/rules/WinRuleByCountPerWinline.h"
#include "spin/wins/StableSort.h"
#include "spin/wins/WinData.h"

namespace {

// A win without a slot tile counts as regular, so on a shared line it displaces a wild tile's win.
bool isWildWin(const WinData& win) { return win.slotTile != nullptr && win.slotTile->extraFlags.isWild; }

}  // namespace

void WinDetector::setTiles(const std::vector<SlotTile>* tiles) {
    setTiles(tiles, tiles != nullptr && hasGroupRules(*tiles));
}

// The kept tables stay when the set changes and only the current pointer is dropped, so a return
// to an earlier set finds its tables again. For a null set the group flag is false, whatever the
// caller passes.
void WinDetector::setTiles(const std::vector<SlotTile>* tiles, bool groupRules) {
    m_tiles = tiles;
    m_plainEvaluators.current = nullptr;
    m_tilesHaveGroupRules = tiles != nullptr && groupRules;
}

bool WinDetector::hasGroupRules(const std::vector<SlotTile>& tiles) {
    return std::any_of(tiles.begin(), tiles.end(), [](const SlotTile& tile) { return tile.groupWinrule != nullptr; });
}

void WinDetector::checkForWin(const SlotGrid& grid, const Winlines& winlines, std::vector<WinData>& wins) {
    wins.clear();
    // The hints are taken and cleared before any route is chosen, so they cannot reach a later
    // grid even when this call ends up on the general route.
    const uint8_t* knownTileIndexes = m_knownTileIndexes;
    m_knownTileIndexes = nullptr;
    const TilePosition* const knownTurned = std::exchange(m_knownTurned, nullptr);
    const size_t knownTurnedCount = std::exchange(m_knownTurnedCount, 0);
    m_lastShownKnown = false;
    // The lines are compared by address, not by content: an equal copy of the mode's lines takes
    // the general route.
    if (m_plainEvaluationEnabled && m_modeWinlines == &winlines && m_tiles != nullptr) {
        PlainWinEvaluator& plain =
            m_plainEvaluators.current != nullptr ? *m_plainEvaluators.current : currentPlainEvaluator();
        if (plain.isPrepared() && plain.appendWins(grid, wins, knownTileIndexes, knownTurned, knownTurnedCount)) {
            m_lastShownTiles = plain.getShownTiles();
            m_lastPlaceTiles = plain.getPlaceTiles(m_lastPlaceCount);
            m_lastShownKnown = true;
            return;
        }
    }
    const bool linesSelected = selectLinesByFirstPlace(grid, winlines);
    for (const SlotTile* tile : m_uniqueTileExtractor.extractUniqueTiles(grid, m_tiles)) {
        if (tile->winrule != nullptr) {
            const WinRuleByCountPerWinline* lineRule = linesSelected ? tile->winrule->asLeftToRightLineRule() : nullptr;
            const std::less<const SlotTile*> before;
            const SlotTile* first = linesSelected ? m_tiles->data() : nullptr;
            // std::less orders pointers into different arrays, which the built-in comparison does
            // not promise. A tile from elsewhere has no index into the masks, so its rule walks
            // the lines itself through appendWin.
            if (lineRule != nullptr && !before(tile, first) && before(tile, first + m_tiles->size())) {
                uint64_t lines = m_linesByFirstTile[static_cast<size_t>(tile - first)] | m_linesOffTheGrid;
                if (!tile->extraFlags.notSubstituteWild) {
                    lines |= m_linesStartingWild;
                }
                lineRule->appendWinOnLines(tile, grid, winlines, lines, wins);
            } else {
                tile->winrule->appendWin(tile, grid, winlines, wins);
            }
        }
        if (tile->groupWinrule != nullptr) {
            const WinRuleByCountPerWinline* groupRule =
                linesSelected ? tile->groupWinrule->asLeftToRightGroupLineRule() : nullptr;
            if (groupRule != nullptr) {
                groupRule->appendWinOnLines(tile, grid, winlines, linesStartingWithGroup(*tile), wins);
            } else {
                tile->groupWinrule->appendWin(tile, grid, winlines, wins);
            }
        }
    }
    if (!wins.empty()) {
        filterWinData(wins);
    }
}

// Needs m_tiles and m_modeWinlines to be non-null, which the test in checkForWin ensures. Sizes
// are compared along with addresses, so a set or line list that changed its length gets a new
// entry.
PlainWinEvaluator& WinDetector::currentPlainEvaluator() {
    for (KeptEvaluator& kept : m_plainEvaluators.entries) {
        if (kept.tiles == m_tiles && kept.tileCount == m_tiles->size() && kept.winlines == m_modeWinlines &&
            kept.lineCount == m_modeWinlines->size()) {
            m_plainEvaluators.current = &kept.evaluator;
            return kept.evaluator;
        }
    }
    KeptEvaluator& kept = m_plainEvaluators.entries.emplace_back(
        KeptEvaluator{m_tiles, m_tiles->size(), m_modeWinlines, m_modeWinlines->size(), PlainWinEvaluator()});
    kept.evaluator.prepare(*m_tiles, *m_modeWinlines, m_knownOtherTile);
    m_plainEvaluators.current = &kept.evaluator;
    return kept.evaluator;
}

bool WinDetector::selectLinesByFirstPlace(const SlotGrid& grid, const Winlines& winlines) {
    constexpr size_t kMaxLines = 64;
    if (m_tiles == nullptr || m_tiles->empty() || winlines.size() > kMaxLines || grid.getReelsCount() == 0) {
        return false;
    }
    const SlotTile* first = m_tiles->data();
    const SlotTile* last = first + m_tiles->size();
    m_linesByFirstTile.assign(m_tiles->size(), 0);
    // Gathered in locals: a store into the per-tile masks could otherwise be taken to change
    // the member masks.
    uint64_t* const linesByFirstTile = m_linesByFirstTile.data();
    uint64_t linesStartingWild = 0;
    uint64_t linesOffTheGrid = 0;
    const bool groups = m_tilesHaveGroupRules;
    if (groups) {
        // Refilled with null for each grid, so that lines skipped below do not keep the rule seen
        // on an earlier grid.
        m_firstPlaceGroupRules.assign(winlines.size(), nullptr);
    }
    const IWinRule** const firstPlaceGroupRules = m_firstPlaceGroupRules.data();
    const std::vector<const SlotTile*>& firstReel = grid.getReelTiles(0);
    const std::less<const SlotTile*> before;
    for (size_t winlineId = 0; winlineId < winlines.size(); ++winlineId) {
        const uint64_t bit = uint64_t{1} << winlineId;
        const Winline& winline = winlines[winlineId];
        const int row = winline.empty() ? -1 : winline[0];
        if (row < 0 || static_cast<size_t>(row) >= firstReel.size()) {
            // Left to the walk, which ends at once (no place) or reports the place.
            linesOffTheGrid |= bit;
            continue;
        }
        const SlotTile* tile = firstReel[static_cast<size_t>(row)];
        // The line enters no mask: with nothing on its first place it cannot match from left to
        // right.
        if (tile == nullptr) {
            continue;
        }
        if (groups) {
            firstPlaceGroupRules[winlineId] = tile->groupWinrule.get();
        }
        // A wild from outside the set gets no mask of its own but still marks the line as starting
        // with a wild below.
        if (!before(tile, first) && before(tile, last)) {
            linesByFirstTile[tile - first] |= bit;
        }
        if (tile->extraFlags.isWild) {
            linesStartingWild |= bit;
        }
    }
    m_linesStartingWild = linesStartingWild;
    m_linesOffTheGrid = linesOffTheGrid;
    return true;
}

uint64_t WinDetector::linesStartingWithGroup(const SlotTile& tile) const {
    // A line whose first place shows no tile of the group and no wild standing in for the tile
    // matches nothing left to right.
    if (!m_tilesHaveGroupRules) {
        return ~uint64_t{0};  // a tile from elsewhere: every line is walked
    }
    uint64_t lines = m_linesOffTheGrid;
    if (!tile.extraFlags.notSubstituteWild) {
        lines |= m_linesStartingWild;
    }
    const IWinRule* group = tile.groupWinrule.get();
    for (size_t winlineId = 0; winlineId < m_firstPlaceGroupRules.size(); ++winlineId) {
        lines |= static_cast<uint64_t>(m_firstPlaceGroupRules[winlineId] == group) << winlineId;
    }
    return lines;
}

std::vector<WinData> WinDetector::checkForWin(const SlotGrid& grid, const Winlines& winlines) {
    std::vector<WinData> wins;
    checkForWin(grid, winlines, wins);
    return wins;
}

void WinDetector::filterWinData(std::vector<WinData>& wins) {
    win_sort_detail::stableSort(wins.begin(), wins.end(),
                                [](const WinData& lhs, const WinData& rhs) { return lhs.winlineId > rhs.winlineId; });
    size_t kept = 0;
    for (size_t index = 0; index < wins.size(); ++index) {
        WinData& win = wins[index];
        if (win.winlineId == -1 || kept == 0 || wins[kept - 1].winlineId != win.winlineId) {
            // Skips moving a record onto itself while nothing has been dropped yet.
            if (index != kept) {
                wins[kept] = std::move(win);
            }
            ++kept;
            continue;
        }
        WinData& stayed = wins[kept - 1];
        const bool stayedWild = isWildWin(stayed);
        const bool newWild = isWildWin(win);
        // A wild win of 50 gives way to a regular win of 20; between two regular wins of 20 and 50
        // the 50 stays.
        if ((stayedWild && !newWild) || (stayedWild == newWild && win.reward > stayed.reward)) {
            stayed = std::move(win);
        }
    }
    wins.erase(wins.begin() + static_cast<std::ptrdiff_t>(kept), wins.end());
}
