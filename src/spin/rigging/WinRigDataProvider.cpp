/*
 * Picks at most one tile for a forced win. The current tiles are filtered to the usable ones,
 * sorted by first reward, and one is drawn from the front of that list. The candidate takes its
 * tile count and algorithm from the tile's own rule, and the tile pointers refer into the game
 * mode's tiles, so neither may be kept beyond them.
 */
#include "spin/rigging/WinRigDataProvider.h"

#include <algorithm>

#include "level/modes/GameModeManager.h"
#include "level/data/SlotTile.h"
#include "spin/random/NumberUtils.h"
#include "spin/rigging/RigTileRules.h"
#include "spin/rules/IWinRule.h"

WinRigDataProvider::WinRigDataProvider(const GameModeManager& gameModeManager) : m_gameModeManager(gameModeManager) {}

bool WinRigDataProvider::isUsableTileForWinRigging(const SlotTile& slotTile) {
    // The null test has to precede the count test, which calls through the rule. Tiles with a
    // by-count grid rule drop out here because that rule reports 0.
    return isPlainOnePlaceTile(slotTile) && slotTile.winrule != nullptr &&
           slotTile.winrule->getTileCountForRiggingWin() > 0;
}

bool WinRigDataProvider::slotTileCompareByHighestReward(const SlotTile* lhs, const SlotTile* rhs) {
    // Both rules are dereferenced, so only tiles that passed isUsableTileForWinRigging may be
    // compared.
    return lhs->winrule->getFirstRewardInPayTable() > rhs->winrule->getFirstRewardInPayTable();
}

std::vector<const SlotTile*> WinRigDataProvider::getTilesForWinRigging() const {
    std::vector<const SlotTile*> tiles;
    for (const SlotTile& tile : m_gameModeManager.getCurrentTiles()) {
        if (isUsableTileForWinRigging(tile)) {
            tiles.push_back(&tile);
        }
    }
    return tiles;
}

std::vector<const SlotTile*> WinRigDataProvider::getOrderedTilesForWinRigging() const {
    std::vector<const SlotTile*> tiles = getTilesForWinRigging();
    std::stable_sort(tiles.begin(), tiles.end(), slotTileCompareByHighestReward);
    return tiles;
}

std::vector<RigData> WinRigDataProvider::getRigDataContainer() const {
    const std::vector<const SlotTile*> tiles = getOrderedTilesForWinRigging();
    if (tiles.empty()) {
        return {};
    }
    // With 7 usable tiles the draw covers the best 3, with 2 it covers both; the return above
    // rules out a draw over nothing.
    const int choices = std::min(static_cast<int>(tiles.size()), kBestTileChoiceCount);
    const SlotTile* chosen = tiles[static_cast<size_t>(NumberUtils::getRandomNumber<int>(0, choices))];
    return {RigData(chosen->id, chosen->winrule->getTileCountForRiggingWin(), &chosen->winrule->getAlgorithm())};
}
