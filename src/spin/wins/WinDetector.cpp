#include "spin/wins/WinDetector.h"

#include <algorithm>
#include <iterator>

#include "level/SlotTile.h"
#include "spin/rules/IWinRule.h"
#include "spin/wins/StableSort.h"
#include "spin/wins/WinData.h"

namespace {

bool isWildWin(const WinData& win) { return win.slotTile != nullptr && win.slotTile->extraFlags.isWild; }

}  // namespace

void WinDetector::checkForWin(const SlotGrid& grid, const Winlines& winlines, std::vector<WinData>& wins) {
    wins.clear();
    for (const SlotTile* tile : m_uniqueTileExtractor.extractUniqueTiles(grid, m_tiles)) {
        if (tile->winrule != nullptr) {
            tile->winrule->appendWin(tile, grid, winlines, wins);
        }
        if (tile->groupWinrule != nullptr) {
            tile->groupWinrule->appendWin(tile, grid, winlines, wins);
        }
    }
    if (!wins.empty()) {
        filterWinData(wins);
    }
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
            if (index != kept) {
                wins[kept] = std::move(win);
            }
            ++kept;
            continue;
        }
        WinData& stayed = wins[kept - 1];
        const bool stayedWild = isWildWin(stayed);
        const bool newWild = isWildWin(win);
        if ((stayedWild && !newWild) || (stayedWild == newWild && win.reward > stayed.reward)) {
            stayed = std::move(win);
        }
    }
    wins.erase(wins.begin() + static_cast<std::ptrdiff_t>(kept), wins.end());
}
