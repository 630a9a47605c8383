#pragma once

#include "spin/algorithms/IWinlineAlgorithm.h"

// Matches from the last reel of the win line leftwards and stops at the first tile that
// neither matches nor substitutes; positions are listed from right to left. Does not rig.
class RightToLeftAlgorithm : public IWinlineAlgorithm {
public:
    RightToLeftAlgorithm();
    ~RightToLeftAlgorithm() override;

    const std::vector<TilePosition>& getMatchedTilePositions(const SlotTile* tile, const SlotGrid& grid,
                                                             const Winline& winline, bool isGroupMatch) override;
    // Always empty.
    const std::vector<TilePosition>& getRiggableTilePositions(const IRiggableTilePositionProvider& provider,
                                                              int tileCount) override;

private:
    std::vector<TilePosition> m_matchedTilePositions;
    std::vector<TilePosition> m_riggableTilePositions;
};
