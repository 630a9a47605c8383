#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "spin/random/ProbabilitieContainer.h"

struct SlotTile;

// Per reel, the tiles that can appear there with their ordinary weights (outcomes) and teaser
// weights (spinning strips). Beside the weight lists it keeps, per reel, the running totals of
// the weights in list order, so a draw is a binary search instead of a walk: the first tile
// whose running total exceeds the drawn number, the last tile when none does. That is exactly
// the walk's answer as long as the totals never decrease; a reel with a negative or NaN weight
// keeps the walk.
class SlotTileProbabilities {
public:
    void resetProbabilityContainers(size_t reelCount);
    // Adds the tile to the reel with its own weight there and the given teaser weight.
    void addSlotTileProbabilityToReel(size_t reel, const SlotTile& tile, double teaserProbability);

    double getSumOfProbabilitiesForReel(int reel, bool teaser) const;
    const ProbabilitieContainer& getProbabilityContainerForReel(int reel, bool teaser) const;
    const std::vector<const SlotTile*>& getTilesForReel(int reel) const;
    size_t getReelCount() const { return m_tilesPerReel.size(); }
    // Reels on which some tile's teaser weight exceeds its ordinary weight.
    const std::set<size_t>& getReelIndicesWithTeaserStripTiles() const { return m_reelIndicesWithTeaserStripTiles; }

    // The load-time checks: consistent lists, positive sums, teaser sums that differ where a
    // tile is boosted, and weight lists that match the tile lists.
    void validate() const;
    void validateTeaserStripProbabilities(size_t reel) const;

    // Index into getTilesForReel(reel) of the tile that the drawn number r selects.
    size_t findTileIndex(int reel, bool teaser, double r) const;

private:
    size_t checkedReel(int reel) const;

    std::vector<std::vector<const SlotTile*>> m_tilesPerReel;
    std::vector<double> m_sumOfProbabilitiesPerReel;
    std::vector<double> m_sumOfTeaserProbabilitiesPerReel;
    std::vector<ProbabilitieContainer> m_probabilitiesPerReel;
    std::vector<ProbabilitieContainer> m_teaserProbabilitiesPerReel;
    std::set<size_t> m_reelIndicesWithTeaserStripTiles;

    // Running totals of the float weights summed in double, as the walk sums them.
    std::vector<std::vector<double>> m_cumulativePerReel;
    std::vector<std::vector<double>> m_cumulativeTeaserPerReel;
    std::vector<uint8_t> m_isCumulativeSortedPerReel;
    std::vector<uint8_t> m_isCumulativeTeaserSortedPerReel;
};
