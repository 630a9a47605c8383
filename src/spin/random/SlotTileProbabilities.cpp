#include "spin/random/SlotTileProbabilities.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "level/SlotTile.h"

namespace {

size_t drawIndex(const std::vector<double>& cumulative, bool sorted, double r) {
    if (sorted) {
        const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), r);
        const size_t index = static_cast<size_t>(it - cumulative.begin());
        return index < cumulative.size() ? index : cumulative.size() - 1;
    }
    for (size_t i = 0; i < cumulative.size(); ++i) {
        if (r < cumulative[i]) {
            return i;
        }
    }
    return cumulative.size() - 1;
}

void appendRunningTotal(std::vector<double>& cumulative, uint8_t& sorted, float weight) {
    const double previous = cumulative.empty() ? 0.0 : cumulative.back();
    cumulative.push_back(previous + weight);
    if (!(weight >= 0.0f)) {
        sorted = 0;
    }
}

}  // namespace

void SlotTileProbabilities::resetProbabilityContainers(size_t reelCount) {
    m_tilesPerReel.assign(reelCount, {});
    m_sumOfProbabilitiesPerReel.assign(reelCount, 0.0);
    m_sumOfTeaserProbabilitiesPerReel.assign(reelCount, 0.0);
    m_probabilitiesPerReel.assign(reelCount, {});
    m_teaserProbabilitiesPerReel.assign(reelCount, {});
    m_reelIndicesWithTeaserStripTiles.clear();
    m_cumulativePerReel.assign(reelCount, {});
    m_cumulativeTeaserPerReel.assign(reelCount, {});
    m_isCumulativeSortedPerReel.assign(reelCount, 1);
    m_isCumulativeTeaserSortedPerReel.assign(reelCount, 1);
}

void SlotTileProbabilities::addSlotTileProbabilityToReel(size_t reel, const SlotTile& tile, double teaserProbability) {
    GAME_ASSERT(reel < m_tilesPerReel.size(), "Reel index is out of range");
    GAME_ASSERT(reel < tile.probabilities.size(), "Tile has no probability for the reel");
    const float probability = tile.probabilities[reel];
    m_probabilitiesPerReel[reel].emplace_back(tile.id, probability);
    m_sumOfProbabilitiesPerReel[reel] += probability;
    m_tilesPerReel[reel].push_back(&tile);
    const float teaserWeight = static_cast<float>(teaserProbability);
    m_teaserProbabilitiesPerReel[reel].emplace_back(tile.id, teaserWeight);
    m_sumOfTeaserProbabilitiesPerReel[reel] += teaserProbability;
    if (teaserProbability > probability) {
        m_reelIndicesWithTeaserStripTiles.insert(reel);
    }
    appendRunningTotal(m_cumulativePerReel[reel], m_isCumulativeSortedPerReel[reel], probability);
    appendRunningTotal(m_cumulativeTeaserPerReel[reel], m_isCumulativeTeaserSortedPerReel[reel], teaserWeight);
}

size_t SlotTileProbabilities::checkedReel(int reel) const {
    GAME_ASSERT(reel >= 0 && static_cast<size_t>(reel) < m_tilesPerReel.size(), "Reel index is out of range");
    return static_cast<size_t>(reel);
}

double SlotTileProbabilities::getSumOfProbabilitiesForReel(int reel, bool teaser) const {
    const size_t index = checkedReel(reel);
    return teaser ? m_sumOfTeaserProbabilitiesPerReel[index] : m_sumOfProbabilitiesPerReel[index];
}

const ProbabilitieContainer& SlotTileProbabilities::getProbabilityContainerForReel(int reel, bool teaser) const {
    const size_t index = checkedReel(reel);
    return teaser ? m_teaserProbabilitiesPerReel[index] : m_probabilitiesPerReel[index];
}

const std::vector<const SlotTile*>& SlotTileProbabilities::getTilesForReel(int reel) const {
    return m_tilesPerReel[checkedReel(reel)];
}

void SlotTileProbabilities::validate() const {
    const std::set<size_t> uniqueContainerSizeCount{m_tilesPerReel.size(), m_sumOfProbabilitiesPerReel.size(),
                                                    m_sumOfTeaserProbabilitiesPerReel.size(),
                                                    m_probabilitiesPerReel.size(), m_teaserProbabilitiesPerReel.size()};
    GAME_ASSERT(uniqueContainerSizeCount.size() == 1, "State is invalid, all containers should have equal size.");
    GAME_ASSERT(m_reelIndicesWithTeaserStripTiles.size() <= m_tilesPerReel.size(),
                "m_reelIndicesWithTeaserStripTiles.size() <= m_tilesPerReel.size()");
    for (size_t reel = 0; reel < m_tilesPerReel.size(); ++reel) {
        GAME_ASSERT((m_sumOfProbabilitiesPerReel[reel] > 0.0), "Sum of probabilities should be greater than 0.0.");
        GAME_ASSERT((m_sumOfTeaserProbabilitiesPerReel[reel] > 0.0),
                    "Sum of teaser probabilities should be greater than 0.0.");
        validateTeaserStripProbabilities(reel);
        // A draw trusts that weight i belongs to tile i; checking it here once keeps the check
        // out of every draw.
        const std::vector<const SlotTile*>& tiles = m_tilesPerReel[reel];
        for (const ProbabilitieContainer* container :
             {&m_probabilitiesPerReel[reel], &m_teaserProbabilitiesPerReel[reel]}) {
            GAME_ASSERT((tiles.size() == container->size()),
                        "currTiles and  probabilitieContainer should have same size");
            for (size_t i = 0; i < tiles.size(); ++i) {
                GAME_ASSERT((tiles[i]->id == (*container)[i].first),
                            "Tile id should be the same as stored in probabilities container.");
            }
        }
    }
}

void SlotTileProbabilities::validateTeaserStripProbabilities(size_t reel) const {
    const bool isAnyTileWithTeaserStripOnReel = m_reelIndicesWithTeaserStripTiles.count(reel) != 0;
    GAME_ASSERT(!(isAnyTileWithTeaserStripOnReel &&
                  (m_sumOfTeaserProbabilitiesPerReel[reel] == m_sumOfProbabilitiesPerReel[reel])),
                "Sum of teaser probabilities and sum of probabilities should not be equal for non 1 teaser "
                "multiplier if any tile with teaser strip on reel.");
}

size_t SlotTileProbabilities::findTileIndex(int reel, bool teaser, double r) const {
    const size_t index = checkedReel(reel);
    GAME_ASSERT(!m_tilesPerReel[index].empty(), "currTiles should not be empty");
    return teaser ? drawIndex(m_cumulativeTeaserPerReel[index], m_isCumulativeTeaserSortedPerReel[index] != 0, r)
                  : drawIndex(m_cumulativePerReel[index], m_isCumulativeSortedPerReel[index] != 0, r);
}
