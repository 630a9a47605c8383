/*
 * Gives the win-line interface a type that cannot be evaluated: the match call trips an assertion,
 * and the rigging call returns a list that nothing here fills.
 */
#include "spin/algorithms/AllDirectionsAlgorithm.h"

#include "engine/base/Assert.h"

AllDirectionsAlgorithm::AllDirectionsAlgorithm() = default;

AllDirectionsAlgorithm::~AllDirectionsAlgorithm() = default;

const std::vector<TilePosition>& AllDirectionsAlgorithm::getMatchedTilePositions(const SlotTile*, const SlotGrid&,
                                                                                 const Winline&, bool) {
    GAME_ASSERT(false, "All directions algorithm is not implemented");
    // Should the assertion return, the caller still gets an empty list, which means no match.
    m_matchedTilePositions.clear();
    return m_matchedTilePositions;
}

const std::vector<TilePosition>& AllDirectionsAlgorithm::getRiggableTilePositions(const IRiggableTilePositionProvider&,
                                                                                  int) {
    return m_riggableTilePositions;
}
