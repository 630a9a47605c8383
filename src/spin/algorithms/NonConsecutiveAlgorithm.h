#pragma once

#include "spin/algorithms/IWinlineAlgorithm.h"

// Matches on every reel of the win line from reel 0, skipping tiles that neither match nor
// substitute. Does not rig.
class NonConsecutiveAlgorithm : public IWinlineAlgorithm {
public:
    NonConsecutiveAlgorithm();
    ~NonConsecutiveAlgorithm() override;

    const std::vector<TilePosition>& getMatchedTilePositions(const SlotTile* tile, const SlotGrid& grid,
                                                             const Winline& winline, bool isGroupMatch) override;
    // Always empty.
    const std::vector<TilePosition>& getRiggableTilePositions(const IRiggableTilePositionProvider& provider,
                                                              int tileCount) override;

private:
    std::vector<TilePosition> m_matchedTilePositions;
    std::vector<TilePosition> m_riggableTilePositions;
};
