/*
 * Offers win evaluation by value on top of appendWin: a fresh list is filled and returned, empty
 * when nothing pays.
 */
#include "spin/rules/IWinRule.h"

#include "spin/wins/WinData.h"

IWinRule::~IWinRule() = default;

std::vector<WinData> IWinRule::getWin(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const {
    std::vector<WinData> wins;
    appendWin(tile, grid, winlines, wins);
    return wins;
}
