/*
 * Builds and checks the per-reel tables that weighted tile draws read. A reset gives empty reels,
 * then each added tile extends its reel's parallel lists, sums and running totals and rebuilds the
 * guide, so the tables match the weights after every addition. Validation compares those lists
 * once loading is done. The inline draws in the header choose between guide, count, search and
 * walk by the flags and guide set here.
 */
#include "spin/random/SlotTileProbabilities.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"

namespace {

// The total is appended even when the weight breaks the order, because the walk still reads it.
// Once cleared, the flag stays false however good the later weights are.
void appendRunningTotal(std::vector<double>& cumulative, bool& sorted, float weight) {
    const double previous = cumulative.empty() ? 0.0 : cumulative.back();
    cumulative.push_back(previous + weight);
    // A negative or NaN weight breaks the order; an infinite total could draw a NaN, which
    // only the walk answers as it always did (the last tile).
    if (!(weight >= 0.0f) || !std::isfinite(cumulative.back())) {
        sorted = false;
    }
}

}  // namespace

// Needs sorted totals and a count above 0. With totals 1 and 4, r = 1 gives index 1, since a total
// equal to r is passed over; r = 4 finds none and is clamped to index 1.
size_t SlotTileProbabilities::searchIndex(const double* totals, size_t count, double r) {
    const double* found = std::upper_bound(totals, totals + count, r);
    const size_t index = static_cast<size_t>(found - totals);
    return index < count ? index : count - 1;
}

void SlotTileProbabilities::resetProbabilityContainers(size_t reelCount) {
    m_reels.assign(reelCount, Reel());
    m_reelIndicesWithTeaserStripTiles.clear();
}

void SlotTileProbabilities::addSlotTileProbabilityToReel(size_t reel, const SlotTile& tile, double teaserProbability) {
    GAME_ASSERT(reel < m_reels.size(), "Reel index is out of range");
    GAME_ASSERT(reel < tile.probabilities.size(), "Tile has no probability for the reel");
    Reel& entry = m_reels[reel];
    const float probability = tile.probabilities[reel];
    entry.probabilities.emplace_back(tile.id, probability);
    entry.sum += probability;
    // Only the address is kept, so the tile must stay alive and in place while this reel is used.
    entry.tiles.push_back(&tile);
    const float teaserWeight = static_cast<float>(teaserProbability);
    entry.teaserProbabilities.emplace_back(tile.id, teaserWeight);
    // The sum adds the double while the running totals add the rounded float, so a number drawn
    // near the sum can pass the last total; the draw then gives the last tile.
    entry.teaserSum += teaserProbability;
    if (teaserProbability > probability) {
        m_reelIndicesWithTeaserStripTiles.insert(reel);
    }
    appendRunningTotal(entry.cumulative, entry.isCumulativeSorted, probability);
    appendRunningTotal(entry.cumulativeTeaser, entry.isCumulativeTeaserSorted, teaserWeight);
    buildGuide(entry);
}

void SlotTileProbabilities::buildGuide(Reel& reel) {
    // Clearing first matters: a list that has grown too long or lost its order is left without a
    // guide, and draws fall back to the totals.
    reel.guide.clear();
    const std::vector<double>& totals = reel.cumulative;
    const size_t count = totals.size();
    if (!reel.isCumulativeSorted || count == 0 || count > kCountedListLength || !(totals.back() > 0.0)) {
        return;
    }
    // Weights 1 and 3 give totals 1 and 4, 8 buckets and scale 2. For r = 1.5 the bucket is 3,
    // whose low is 1, so counting starts at index 1 and stops there.
    const size_t buckets = 4 * count;
    reel.guideScale = static_cast<double>(buckets) / totals.back();
    for (size_t bucket = 0; bucket < buckets; ++bucket) {
        // A number in this bucket is at least the start of the one before, whatever the
        // rounding of r x guideScale: a margin of a whole bucket.
        size_t below = 0;
        if (bucket > 0) {
            const double low = static_cast<double>(bucket - 1) / reel.guideScale;
            while (below < count && totals[below] <= low) {
                ++below;
            }
        }
        reel.guide.push_back(static_cast<uint8_t>(below));
    }
}

const ProbabilitieContainer& SlotTileProbabilities::getProbabilityContainerForReel(int reel, bool teaser) const {
    const Reel& entry = reelAt(reel);
    return teaser ? entry.teaserProbabilities : entry.probabilities;
}

void SlotTileProbabilities::validate() const {
    GAME_ASSERT(m_reelIndicesWithTeaserStripTiles.size() <= m_reels.size(),
                "m_reelIndicesWithTeaserStripTiles.size() <= m_tilesPerReel.size()");
    for (size_t reel = 0; reel < m_reels.size(); ++reel) {
        const Reel& entry = m_reels[reel];
        // A reel that received no tile has sum 0 and fails here, as does a NaN sum.
        GAME_ASSERT((entry.sum > 0.0), "Sum of probabilities should be greater than 0.0.");
        GAME_ASSERT((entry.teaserSum > 0.0), "Sum of teaser probabilities should be greater than 0.0.");
        validateTeaserStripProbabilities(reel);
        // A draw trusts that weight i belongs to tile i; checking it here once keeps the check
        // out of every draw.
        for (const ProbabilitieContainer* container : {&entry.probabilities, &entry.teaserProbabilities}) {
            GAME_ASSERT((entry.tiles.size() == container->size()),
                        "currTiles and  probabilitieContainer should have same size");
            for (size_t i = 0; i < entry.tiles.size(); ++i) {
                GAME_ASSERT((entry.tiles[i]->id == (*container)[i].first),
                            "Tile id should be the same as stored in probabilities container.");
            }
        }
    }
}

void SlotTileProbabilities::validateTeaserStripProbabilities(size_t reel) const {
    GAME_ASSERT(reel < m_reels.size(), "Reel index is out of range");
    const bool isAnyTileWithTeaserStripOnReel = m_reelIndicesWithTeaserStripTiles.count(reel) != 0;
    // The comparison is exact and covers the whole reel: weights 1 and 2 with teaser weights 2 and
    // 1 mark the reel, yet both sums are 3, so the check fails.
    GAME_ASSERT(!(isAnyTileWithTeaserStripOnReel && (m_reels[reel].teaserSum == m_reels[reel].sum)),
                "Sum of teaser probabilities and sum of probabilities should not be equal for non 1 teaser "
                "multiplier if any tile with teaser strip on reel.");
}
