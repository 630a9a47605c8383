#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/base/Assert.h"
#include "spin/random/ProbabilitieContainer.h"
#include "spin/random/RandomNumberGenerator.h"

struct SlotTile;

// Per reel, the tiles that can appear there with their ordinary weights (outcomes) and teaser
// weights (spinning strips). Beside the weight lists it keeps, per reel, the running totals of
// the weights in list order, so a draw is a binary search instead of a walk: the first tile
// whose running total exceeds the drawn number, the last tile when none does. That is exactly
// the walk's answer as long as the totals never decrease; a reel with a negative or NaN weight
// keeps the walk.
class SlotTileProbabilities {
public:
    // Exchanges the containers themselves (std::swap would move each through a temporary).
    void swap(SlotTileProbabilities& other) noexcept {
        m_reels.swap(other.m_reels);
        m_reelIndicesWithTeaserStripTiles.swap(other.m_reelIndicesWithTeaserStripTiles);
    }
    void resetProbabilityContainers(size_t reelCount);
    // Adds the tile to the reel with its own weight there and the given teaser weight.
    void addSlotTileProbabilityToReel(size_t reel, const SlotTile& tile, double teaserProbability);

    double getSumOfProbabilitiesForReel(int reel, bool teaser) const {
        const Reel& entry = reelAt(reel);
        return teaser ? entry.teaserSum : entry.sum;
    }
    const ProbabilitieContainer& getProbabilityContainerForReel(int reel, bool teaser) const;
    const std::vector<const SlotTile*>& getTilesForReel(int reel) const { return reelAt(reel).tiles; }
    size_t getReelCount() const { return m_reels.size(); }
    // Reels on which some tile's teaser weight exceeds its ordinary weight.
    const std::set<size_t>& getReelIndicesWithTeaserStripTiles() const { return m_reelIndicesWithTeaserStripTiles; }

    // The load-time checks: consistent lists, positive sums, teaser sums that differ where a
    // tile is boosted, and weight lists that match the tile lists.
    void validate() const;
    void validateTeaserStripProbabilities(size_t reel) const;

    // Index into getTilesForReel(reel) of the tile that the drawn number r selects.
    size_t findTileIndex(int reel, bool teaser, double r) const { return tileIndexFor(viewOfReel(reel, teaser), r); }

    // What a weighted draw on one reel reads, looked up once for the reel's draws. Valid until
    // the weights change.
    struct ReelView {
        const double* totals = nullptr;
        size_t count = 0;
        bool sorted = true;
        double sum = 0.0;
        // Ordinary weights only: where to start counting for a drawn number (see Reel::guide).
        const uint8_t* guide = nullptr;
        size_t guideSize = 0;
        double guideScale = 0.0;
    };
    ReelView viewOfReel(int reel, bool teaser) const {
        const Reel& entry = reelAt(reel);
        GAME_ASSERT(!entry.tiles.empty(), "currTiles should not be empty");
        const std::vector<double>& totals = teaser ? entry.cumulativeTeaser : entry.cumulative;
        ReelView view{totals.data(), totals.size(), teaser ? entry.isCumulativeTeaserSorted : entry.isCumulativeSorted,
                      teaser ? entry.teaserSum : entry.sum};
        if (!teaser && !entry.guide.empty()) {
            view.guide = entry.guide.data();
            view.guideSize = entry.guide.size();
            view.guideScale = entry.guideScale;
        }
        return view;
    }
    // One weighted draw: getRandomNumber(0, sum) and the index of the tile it selects in
    // getTilesForReel.
    static size_t drawTileIndex(const ReelView& view) {
        return tileIndexFor(view, RandomNumberGenerator::getRandomNumber(0.0, view.sum));
    }
    size_t drawTileIndex(int reel, bool teaser) const { return drawTileIndex(viewOfReel(reel, teaser)); }
    // The index the drawn number r selects on the viewed reel.
    static size_t tileIndexFor(const ReelView& view, double r) {
        if (view.guide != nullptr && r >= 0.0) {
            return guidedIndex(view, r);
        }
        return drawIndex(view.totals, view.count, view.sorted, r);
    }
    const SlotTile* drawTile(int reel, bool teaser) const { return reelAt(reel).tiles[drawTileIndex(reel, teaser)]; }

private:
    // Everything a draw on one reel reads, together.
    struct Reel {
        std::vector<const SlotTile*> tiles;
        double sum = 0.0;
        double teaserSum = 0.0;
        ProbabilitieContainer probabilities;
        ProbabilitieContainer teaserProbabilities;
        // Running totals of the float weights summed in double, as the walk sums them.
        std::vector<double> cumulative;
        std::vector<double> cumulativeTeaser;
        // Totals that never decrease and stay finite: a draw may count or search them.
        bool isCumulativeSorted = true;
        bool isCumulativeTeaserSorted = true;
        // For short sorted lists of ordinary totals: the range [0, sum) cut into guide.size()
        // equal buckets; a drawn number's bucket (r x guideScale) holds how many totals lie
        // below the bucket before it, a start that never passes the answer, so counting on
        // from there reads one or two totals instead of all of them.
        std::vector<uint8_t> guide;
        double guideScale = 0.0;
    };
    static void buildGuide(Reel& reel);
    // The first total above r counted on from r's bucket: the same index as drawIndex for a
    // sorted list and a number that is not negative.
    static size_t guidedIndex(const ReelView& view, double r) {
        if (r != r) {
            return view.count - 1;
        }
        const double bucket = r * view.guideScale;
        if (!(bucket < static_cast<double>(view.guideSize))) {
            return countOnFrom(view, view.guide[view.guideSize - 1], r);
        }
        return countOnFrom(view, view.guide[static_cast<size_t>(bucket)], r);
    }
    static size_t countOnFrom(const ReelView& view, size_t index, double r) {
        while (index < view.count && view.totals[index] <= r) {
            ++index;
        }
        return index < view.count ? index : view.count - 1;
    }

public:
    // tileIndexFor for a number drawn from [0, sum) of the view's own sum, which is neither
    // negative nor NaN and lies in the guide's buckets (its last one at most, after rounding).
    static size_t tileIndexForDrawn(const ReelView& view, double r) {
        if (view.guide == nullptr) {
            return drawIndex(view.totals, view.count, view.sorted, r);
        }
        // r x guideScale stays below guideSize + 1, so a 32-bit conversion holds it.
        const int bucket = static_cast<int>(r * view.guideScale);
        const size_t last = view.guideSize - 1;
        const size_t clamped = static_cast<size_t>(bucket) < last ? static_cast<size_t>(bucket) : last;
        return countOnFrom(view, view.guide[clamped], r);
    }

private:

    // Lists this short are counted rather than searched.
    static constexpr size_t kCountedListLength = 16;

    const Reel& reelAt(int reel) const {
        GAME_ASSERT(reel >= 0 && static_cast<size_t>(reel) < m_reels.size(), "Reel index is out of range");
        return m_reels[static_cast<size_t>(reel)];
    }
    // The first tile whose running total exceeds r, the last tile when none does. When the
    // totals never decrease and end finite (the drawn r is then finite too), that index is the
    // number of totals not above r, which is counted without a branch per tile: a draw is random,
    // so the walk's exit would be mispredicted on almost every draw.
    static size_t drawIndex(const double* totals, size_t count, bool sorted, double r) {
        if (sorted) {
            if (count > kCountedListLength) {
                return searchIndex(totals, count, r);
            }
            if (r != r) {
                return count - 1;  // NaN is below no total: the walk ends on the last tile
            }
            size_t below = 0;
            for (size_t i = 0; i < count; ++i) {
                below += totals[i] <= r ? 1u : 0u;
            }
            return below < count ? below : count - 1;
        }
        for (size_t i = 0; i < count; ++i) {
            if (r < totals[i]) {
                return i;
            }
        }
        return count - 1;
    }
    static size_t searchIndex(const double* totals, size_t count, double r);

    std::vector<Reel> m_reels;
    std::set<size_t> m_reelIndicesWithTeaserStripTiles;
};
