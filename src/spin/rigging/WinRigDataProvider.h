#pragma once

#include <vector>

#include "spin/rigging/IRigDataProvider.h"

class GameModeManager;
struct SlotTile;

// The win candidate of the current game mode: one of the three best-paying tiles (or of all,
// when fewer) that rigging can place on a win line, chosen at random. A usable tile is a plain
// one-place tile (not stacked, nudging, mega or wild) whose own rule forces a win with a tile
// count above 0. Stateless; the game mode manager must outlive it.
class WinRigDataProvider : public IRigDataProvider {
public:
    explicit WinRigDataProvider(const GameModeManager& gameModeManager);

    // Empty, or exactly one candidate; one draw of NumberUtils when a tile is usable.
    std::vector<RigData> getRigDataContainer() const override;
    // Usable tiles in tile-set order.
    std::vector<const SlotTile*> getTilesForWinRigging() const;
    // The same, best first reward first (equal rewards keep tile-set order).
    std::vector<const SlotTile*> getOrderedTilesForWinRigging() const;
    static bool isUsableTileForWinRigging(const SlotTile& slotTile);
    static bool slotTileCompareByHighestReward(const SlotTile* lhs, const SlotTile* rhs);

    static constexpr int kBestTileChoiceCount = 3;

private:
    const GameModeManager& m_gameModeManager;
};
