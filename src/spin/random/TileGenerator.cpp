/*
 * Prepares per-reel draw tables for a list of slot tiles and turns random numbers into simulation
 * tiles from them. setCurrentTiles must run before a weighted draw: it swaps in tables parked from
 * an earlier load or builds them anew, then draws the one replacer that mystery tiles share until
 * the next redraw. A draw picks an index on a reel, which addresses a draw entry, and the entry
 * decides between the short path of plain tiles and the path that adds marks. The tables point
 * into each other and into the caller's list, so they are moved by swapping and that list must
 * stay where it is.
 */
#include "spin/random/TileGenerator.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <numeric>

#include "engine/base/Assert.h"
#include "level/extraflags/MultiplierExtraFlag.h"
#include "level/extraflags/TransformerExtraFlag.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/tiles/ReplacedByMysteryProperty.h"
#include "spin/tiles/ReplacedByTransformProperty.h"
#include "spin/tiles/ReplacedByTransformerTile.h"
#include "spin/tiles/TransformerTileProperty.h"

namespace {

// An empty list does not count, although a draw from it also gives height 1: {1} passes, {} and
// {1, 2} do not.
bool isOnlyOneRowHigh(const std::vector<int>& heights) { return heights.size() == 1 && heights.front() == 1; }

}  // namespace

TileGenerator::TileGenerator() {
    m_emptyTile.id = -1;
    m_emptyTile.name = "Empty Tile";
    m_emptyTile.isEmptyTile = true;
}

// The load count rises on every load, while the list epoch stands still when tables are kept,
// because results worked out from a kept list still hold when it comes back.
void TileGenerator::setCurrentTiles(const std::vector<SlotTile>* currTiles) {
    GAME_ASSERT(currTiles != nullptr, "currTiles should not be Null.");
    GAME_ASSERT(!currTiles->empty(), "currTiles should not be empty");
    ++m_loadCount;
    if (!m_keepsLoadedTables) {
        ++m_listEpoch;
    }
    // The ways to get the tables, cheapest first: trade places with a parked set, park the current
    // set and take a parked one out, or build. Reloading the list that is already current takes
    // the second way, since its tables are not among the parked ones until parkCurrentTables puts
    // them there.
    if (!exchangeWithParkedTables(currTiles)) {
        parkCurrentTables();
        if (!unparkTables(currTiles)) {
            buildTables(currTiles);
        }
    }
    // The old replacer may point into another list, so it is dropped even if no mystery tile
    // follows. A new one is drawn for reused tables as well as for built ones, which keeps the
    // sequence of random numbers independent of whether tables were reused.
    m_currentMysteryReplacingSlotTile = nullptr;
    if (m_areThereMysteryTilesInGrid) {
        reGenerateMysteryReplacingSlotTile();
    }
}

// The epoch moves even when the setting does not change. Switching off drops the parked sets but
// leaves the current tables in use.
void TileGenerator::setKeepsLoadedTables(bool keeps) {
    m_keepsLoadedTables = keeps;
    ++m_listEpoch;
    if (!keeps) {
        m_parkedTables.clear();
    }
}

// The current tables go on serving draws, but marked incomplete they are never parked, so the next
// load of the same list builds them again.
void TileGenerator::forgetLoadedTables() {
    m_parkedTables.clear();
    m_tablesComplete = false;
    ++m_listEpoch;
}

// Swapping leaves vector elements at their addresses, so the pointers from reel draws to entries
// and bit tables, and from entries to heights, stay valid; a copy would still point into its
// source. Whatever buildTables adds to the tables must be exchanged here too, or it would stay
// behind from the other set. The current replacer and the complete flag are not exchanged: the
// callers settle those.
void TileGenerator::swapTables(Tables& tables) {
    std::swap(tables.tiles, m_currentTiles);
    std::swap(tables.teaserStripMultiplier, m_tablesTeaserStripMultiplier);
    tables.all.swap(m_slotTileProbabilities);
    tables.shortOnes.swap(m_shortSlotTileProbabilities);
    std::swap(tables.mysteryReplacers, m_currMysteryReplacingTilesPerGrid);
    std::swap(tables.mysteryReplacerProbabilities, m_mysteryReplacingTileProbabilities);
    std::swap(tables.mysteryReplacerTotals, m_mysteryReplacingTileTotals);
    std::swap(tables.mysteryReplacerBits, m_mysteryReplacerBits);
    std::swap(tables.hasMysteryReplacerBits, m_hasMysteryReplacerBits);
    std::swap(tables.sumOfMysteryReplacerProbabilities, m_sumOfMysteryReplacingTileProbabilitiesPerGrid);
    std::swap(tables.anyMystery, m_areThereMysteryTilesInGrid);
    std::swap(tables.onlyOneRowPlainTiles, m_onlyOneRowPlainTiles);
    std::swap(tables.onlyOneRowTiles, m_onlyOneRowTiles);
    std::swap(tables.loadedTiles, m_loadedTiles);
    std::swap(tables.drawEntriesPerReel, m_drawEntriesPerReel);
    std::swap(tables.reelDraws, m_reelDraws);
    std::swap(tables.bitTables, m_bitTables);
}

// Leaves the members holding the contents of a fresh Tables, with no current list, so unparkTables
// or buildTables has to follow before anything is drawn.
void TileGenerator::parkCurrentTables() {
    if (!m_tablesComplete || !m_keepsLoadedTables) {
        return;
    }
    m_tablesComplete = false;
    // At 16 parked sets the front one makes room. An exchange puts the outgoing set into the slot
    // it takes from, so the front is not necessarily the set unused for longest.
    if (m_parkedTables.size() == kMaxParkedTables) {
        m_parkedTables.erase(m_parkedTables.begin());
    }
    swapTables(m_parkedTables.emplace_back());
}

// Both the list's address and the teaser multiplier must match, because the multiplier is worked
// into the teaser weights: one list loaded with multipliers 1 and 3 has two separate sets.
bool TileGenerator::exchangeWithParkedTables(const std::vector<SlotTile>* currTiles) {
    if (!m_tablesComplete || !m_keepsLoadedTables) {
        return false;
    }
    for (Tables& parked : m_parkedTables) {
        if (parked.tiles == currTiles && parked.teaserStripMultiplier == m_teaserStripMultiplier) {
            // The current tables take the parked ones' place: one exchange, nothing moves.
            swapTables(parked);
            return true;
        }
    }
    return false;
}

// Runs after parkCurrentTables, so what the swap leaves in the slot is of no more use and is
// erased with it. The flag can be set without a check because only complete tables are ever
// parked.
bool TileGenerator::unparkTables(const std::vector<SlotTile>* currTiles) {
    for (auto parked = m_parkedTables.begin(); parked != m_parkedTables.end(); ++parked) {
        if (parked->tiles == currTiles && parked->teaserStripMultiplier == m_teaserStripMultiplier) {
            swapTables(*parked);
            m_parkedTables.erase(parked);
            m_tablesComplete = true;
            return true;
        }
    }
    return false;
}

// The order matters: weights and loaded tiles first, then validation, then the draw entries that
// point at the loaded heights, then the reel draws that point at the entries, and last the flag
// that allows the result to be parked.
void TileGenerator::buildTables(const std::vector<SlotTile>* currTiles) {
    m_onlyOneRowPlainTiles = false;
    m_onlyOneRowTiles = false;
    m_reelDraws.clear();
    // The first tile sets the number of reels, and every other tile is checked against it in the
    // loop below.
    const size_t reelCount = currTiles->front().probabilities.size();

    m_slotTileProbabilities.resetProbabilityContainers(reelCount);
    m_shortSlotTileProbabilities.resetProbabilityContainers(reelCount);
    m_currMysteryReplacingTilesPerGrid.clear();
    m_mysteryReplacingTileProbabilities.clear();
    m_mysteryReplacingTileTotals.clear();
    m_hasMysteryReplacerBits = false;
    m_sumOfMysteryReplacingTileProbabilitiesPerGrid = 0.0;
    m_currentMysteryReplacingSlotTile = nullptr;
    m_areThereMysteryTilesInGrid = false;
    m_currentTiles = currTiles;
    m_loadedTiles.clear();
    m_loadedTiles.reserve(currTiles->size());
    // Filled once the weights are validated; a set that fails validation draws nothing.
    m_drawEntriesPerReel.assign(reelCount, {});

    for (const SlotTile& tile : *currTiles) {
        GAME_ASSERT(tile.probabilities.size() == reelCount, "Every tile should have one probability per reel");
        LoadedTile& loaded = m_loadedTiles.emplace_back();
        loaded.heights = tile.extraFlags.getHeights();
        loaded.isPlain = !tile.extraFlags.isMystery && !tile.extraFlags.multiplierExtraFlag &&
                         !tile.extraFlags.transformerExtraFlag;
        loaded.isSplit = tile.extraFlags.stackedSingleExtraFlag != nullptr;
        const bool isShort = isOnlyOneRowHigh(loaded.heights);
        for (size_t reel = 0; reel < reelCount; ++reel) {
            const float probability = tile.probabilities[reel];
            // Written as a negation so that a NaN weight is left out along with zero and negative
            // ones. A reel's list can therefore be shorter than the tile set, and a drawn index is
            // a place in the reel's list, not in the set.
            if (!(probability > 0.0f)) {
                continue;
            }
            const double teaserProbability = getTeaserStripProbabiltyForTile(tile, static_cast<int>(reel), probability);
            m_slotTileProbabilities.addSlotTileProbabilityToReel(reel, tile, teaserProbability);
            if (isShort) {
                m_shortSlotTileProbabilities.addSlotTileProbabilityToReel(reel, tile, teaserProbability);
            }
        }
        if (tile.extraFlags.isMystery) {
            m_areThereMysteryTilesInGrid = true;
        }
        if (tile.isValidMysteryReplacer()) {
            // A replacer serves the whole grid, so its weight is the average over the reels:
            // weights 2, 4 and 0 on three reels give 6 / 3 = 2.
            const float sumOfProbabilityOfAllReels =
                std::accumulate(tile.probabilities.begin(), tile.probabilities.end(), 0.0f);
            GAME_ASSERT(sumOfProbabilityOfAllReels > 0.0,
                        "Tiles which has 0 probability for all reels should be excluded from tile set during parsing.");
            const float probability = sumOfProbabilityOfAllReels / static_cast<float>(reelCount);
            m_currMysteryReplacingTilesPerGrid.push_back(&tile);
            m_mysteryReplacingTileProbabilities.emplace_back(tile.id, probability);
            m_sumOfMysteryReplacingTileProbabilitiesPerGrid += probability;
        }
    }

    // Added in the order of the replacer list, so that a place in the totals is also the
    // replacer's place in that list.
    double total = 0.0;
    for (const auto& [id, probability] : m_mysteryReplacingTileProbabilities) {
        total += probability;
        m_mysteryReplacingTileTotals.push_back(total);
    }
    if (!m_mysteryReplacingTileTotals.empty()) {
        // The walk over sorted totals stops where the count of totals at or below the number
        // does, so the table built for a reel's totals serves the replacers' too.
        ReelDraws replacers;
        // Only the view is filled in, as buildOutputBitTable reads nothing else of the draws.
        replacers.view.totals = m_mysteryReplacingTileTotals.data();
        replacers.view.count = m_mysteryReplacingTileTotals.size();
        replacers.view.sorted =
            std::is_sorted(m_mysteryReplacingTileTotals.begin(), m_mysteryReplacingTileTotals.end());
        replacers.view.sum = m_sumOfMysteryReplacingTileProbabilitiesPerGrid;
        if (m_mysteryReplacerBits == nullptr) {
            m_mysteryReplacerBits = std::make_unique<OutputBitTable>();
        } else {
            *m_mysteryReplacerBits = OutputBitTable();
        }
        m_hasMysteryReplacerBits = buildOutputBitTable(replacers, *m_mysteryReplacerBits);
    }

    m_slotTileProbabilities.validate();
    m_shortSlotTileProbabilities.validate();
    for (size_t reel = 0; reel < reelCount; ++reel) {
        // Entries follow the order of the reel's tile list, so one drawn index fits both. The tile
        // pointers lead into the caller's list, which is why subtracting its start gives the
        // tile's place in the set and in the loaded tiles.
        for (const SlotTile* tile : m_slotTileProbabilities.getTilesForReel(static_cast<int>(reel))) {
            const LoadedTile& loaded = m_loadedTiles[static_cast<size_t>(tile - currTiles->data())];
            DrawEntry entry;
            entry.tile = tile;
            entry.tileIndex = static_cast<size_t>(tile - currTiles->data());
            entry.heights = &loaded.heights;
            entry.heightCount = static_cast<uint32_t>(loaded.heights.size());
            entry.firstHeight = loaded.heights.empty() ? 1 : loaded.heights.front();
            entry.isPlain = loaded.isPlain;
            entry.isSplit = loaded.isSplit;
            entry.isMega = tile->extraFlags.megaExtraFlag != nullptr;
            // A plain tile without the mega flag and with heights {3} has one height but not one
            // row; with {1} it has both; with {1, 2} neither.
            entry.isPlainOfOneHeight = entry.isPlain && !entry.isMega && entry.heightCount == 1;
            entry.isPlainOfOneRow = entry.isPlainOfOneHeight && entry.firstHeight == 1;
            m_drawEntriesPerReel[reel].push_back(entry);
        }
    }
    m_reelDraws.clear();
    // Sized for all reels before the loop, because the reel draws keep pointers to single tables
    // and a growing vector would move them.
    m_bitTables.assign(reelCount, OutputBitTable());
    for (size_t reel = 0; reel < reelCount; ++reel) {
        ReelDraws& draws = m_reelDraws.emplace_back(reelDraws(static_cast<int>(reel)));
        if (buildOutputBitTable(draws, m_bitTables[reel])) {
            draws.bits = &m_bitTables[reel];
        }
    }
    // Both start true and fall at the first entry that does not fit. A tile without heights clears
    // them too, although its drawn height would be 1, because its height count is 0.
    m_onlyOneRowPlainTiles = true;
    m_onlyOneRowTiles = true;
    for (const std::vector<DrawEntry>& entries : m_drawEntriesPerReel) {
        for (const DrawEntry& entry : entries) {
            const bool oneRow = !entry.isMega && entry.heightCount == 1 && entry.firstHeight == 1;
            m_onlyOneRowTiles = m_onlyOneRowTiles && oneRow;
            m_onlyOneRowPlainTiles = m_onlyOneRowPlainTiles && oneRow && entry.isPlain;
        }
    }
    // Stored with the tables because m_teaserStripMultiplier may be set anew before the next load;
    // the tables must then be parked under the value they were built with.
    m_tablesTeaserStripMultiplier = m_teaserStripMultiplier;
    m_tablesComplete = true;
}

// One entry list serves ordinary and teaser draws, since both kinds of weight belong to the same
// reel list.
const TileGenerator::DrawEntry& TileGenerator::drawEntry(int reel, bool teaser) const {
    const size_t drawn = m_slotTileProbabilities.drawTileIndex(reel, teaser);
    const std::vector<DrawEntry>& entries = m_drawEntriesPerReel[static_cast<size_t>(reel)];
    GAME_ASSERT(drawn < entries.size(), "The tile set was not loaded");
    return entries[drawn];
}

// Finds by search the numbers at which the drawn index steps up, using the ordinary draw itself as
// the measure, so the table agrees with it bit for bit. If index 1 began at 100 and index 2 at
// 250, the steps would be {100, 250} and the tops {99, 249, largest}: 99 reads as index 0, 100 as
// 1 and 250 as 2.
bool TileGenerator::buildOutputBitTable(const ReelDraws& draws, OutputBitTable& bits) {
    const SlotTileProbabilities::ReelView& view = draws.view;
    // Unsorted totals could let the index fall as the number grows, which would defeat the search.
    // With 32 steps at most, a reel may hold up to 33 tiles.
    if (!view.sorted || view.count == 0 || view.count > OutputBitTable::kMaxSteps + 1 || !(view.sum > 0.0)) {
        return false;
    }
    const auto indexOf = [&view](uint64_t number) {
        // The first output is the low half, as in indexFromOutputBits; the two must agree or the
        // table would answer for other outputs than the ones read.
        const uint32_t outputs[2] = {static_cast<uint32_t>(number), static_cast<uint32_t>(number >> 32)};
        return SlotTileProbabilities::tileIndexForDrawn(view, RandomNumberGenerator::numberBelowFromOutputs(view.sum, outputs));
    };
    // The index of the largest number is the highest that can come up, so tiles behind it need no
    // step.
    const size_t highest = indexOf(~uint64_t{0});
    // [i]: the smallest number that draws index i + 1 or more.
    uint64_t steps[OutputBitTable::kMaxSteps] = {};
    for (size_t index = 1; index <= highest; ++index) {
        // The drawn number and the index it selects only grow with the outputs' number.
        uint64_t low = 0;
        uint64_t high = ~uint64_t{0};
        // Halves the range until it holds the smallest number that reaches the index. The top of
        // the range always qualifies, because index is at most highest, and the middle is taken
        // from the difference because low + high could overflow. Two indexes may share a step when
        // the tile between them cannot be drawn: steps {100, 100} give tops {99, 99}, and 100
        // walks past both to index 2.
        while (low < high) {
            const uint64_t middle = low + (high - low) / 2;
            if (indexOf(middle) >= index) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        steps[index - 1] = low;
    }
    if (highest > 0 && steps[highest - 1] == ~uint64_t{0}) {
        return false;  // the closing top could not stand above it
    }
    bits.stepCount = highest;
    // For a step at 0 the subtraction wraps to the largest number, which no number exceeds, so a
    // walk starting there would stop at once. The guide counts that step as passed in every part,
    // so no walk starts at it.
    for (size_t index = 0; index < highest; ++index) {
        bits.tops[index] = steps[index] - 1;  // a step at 0 is skipped by the guide
    }
    bits.tops[highest] = ~uint64_t{0};
    // A part is the number's top 8 bits, and its guide value counts the steps at or below the
    // part's first number. A step exactly at the start of part 1 is counted for part 1 but not for
    // part 0, where the walk has to test it. At most 32 steps fit easily in 8 bits.
    for (size_t part = 0; part < OutputBitTable::kParts; ++part) {
        const uint64_t first = static_cast<uint64_t>(part) << OutputBitTable::kPartShift;
        size_t below = 0;
        while (below < bits.stepCount && steps[below] <= first) {
            ++below;
        }
        bits.guide[part] = static_cast<uint8_t>(below);
    }
    return true;
}

// One index addresses both the view's totals and the entries, hence the check that their counts
// agree. The bit table pointer stays null here; buildTables sets it only in the draws it stores,
// which getReelDraws returns.
TileGenerator::ReelDraws TileGenerator::reelDraws(int reel) const {
    ReelDraws draws;
    draws.view = m_slotTileProbabilities.viewOfReel(reel, false);
    const std::vector<DrawEntry>& entries = m_drawEntriesPerReel[static_cast<size_t>(reel)];
    GAME_ASSERT(entries.size() == draws.view.count, "The tile set was not loaded");
    draws.entries = entries.data();
    return draws;
}

// Both branches begin with the same height draw, and the plain one stops there since there are no
// flags left to look at.
SimulationTile TileGenerator::buildDrawnTile(const DrawEntry& entry) const {
    if (entry.isPlain) {
        return SimulationTile(entry.tile, drawHeight(entry), entry.isSplit);
    }
    return generateSimulationTileFromSlotTile(entry.tile, *entry.heights);
}

SimulationTile TileGenerator::generateSimulationTile(int reel, bool teaser) const {
    return buildDrawnTile(drawEntry(reel, teaser));
}

// The short weights have no draw entries, so this goes through the slot tile, whose heights are
// then found among the loaded ones.
SimulationTile TileGenerator::generateShortSimulationTile(int reel, bool teaser) const {
    return generateSimulationTileFromSlotTile(generateTile(reel, teaser, m_shortSlotTileProbabilities));
}

SimulationTile TileGenerator::generateEmptySimulationTile() const { return SimulationTile(&m_emptyTile, 1); }

const SlotTile* TileGenerator::generateTile(int reel, bool teaser, const SlotTileProbabilities& probabilities) const {
    return probabilities.drawTile(reel, teaser);
}

// Weights 2, 3 and 5 with sum 10 give running totals 2, 5 and 10: 1.9 takes the first tile, 2
// already the second, and 5 the third. The caller passes the sum, which should match the weights;
// the last tile covers a number that rounding leaves at or above the final total.
const SlotTile* TileGenerator::generateRandomTile(const std::vector<const SlotTile*>& tiles, double sum,
                                                  const ProbabilitieContainer& probabilitieContainer) {
    GAME_ASSERT(!tiles.empty(), "currTiles should not be empty");
    GAME_ASSERT(!probabilitieContainer.empty(), "currTiles should not be empty");
    GAME_ASSERT((tiles.size() == probabilitieContainer.size()),
                "currTiles and  probabilitieContainer should have same size");
    const double r = RandomNumberGenerator::getRandomNumber(0.0, sum);
    double total = 0.0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        GAME_ASSERT((tiles[i]->id == probabilitieContainer[i].first),
                    "Tile id should be the same as stored in probabilities container.");
        total += probabilitieContainer[i].second;
        if (r < total) {
            return tiles[i];
        }
    }
    return tiles.back();
}

// Tells by address whether the tile lies in the current list. std::less orders pointers to
// unrelated objects consistently, which the built-in comparison does not promise, and a tile from
// another list may well be passed.
const std::vector<int>* TileGenerator::findLoadedHeights(const SlotTile* slotTile) const {
    if (m_currentTiles == nullptr || m_currentTiles->empty()) {
        return nullptr;
    }
    const SlotTile* first = m_currentTiles->data();
    const SlotTile* last = first + m_currentTiles->size();
    const std::less<const SlotTile*> before;
    if (before(slotTile, first) || !before(slotTile, last)) {
        return nullptr;
    }
    return &m_loadedTiles[static_cast<size_t>(slotTile - first)].heights;
}

SimulationTile TileGenerator::generateSimulationTileFromSlotTile(const SlotTile* slotTile) const {
    GAME_ASSERT(slotTile != nullptr, "generateSimulationTileFromSlotTile is called with nullptr");
    if (const std::vector<int>* heights = findLoadedHeights(slotTile)) {
        return generateSimulationTileFromSlotTile(slotTile, *heights);
    }
    // A tile from outside the current set gets a list made for this call, which lives until the
    // call returns.
    return generateSimulationTileFromSlotTile(slotTile, slotTile->extraFlags.getHeights());
}

// The random order is height, the mystery tile's own marks, then the replacer's marks.
// overwriteWithDrawnTile repeats this sequence, so a change here must be made there as well.
SimulationTile TileGenerator::generateSimulationTileFromSlotTile(const SlotTile* slotTile,
                                                                 const std::vector<int>& heights) const {
    GAME_ASSERT(slotTile != nullptr, "generateSimulationTileFromSlotTile is called with nullptr");
    if (!slotTile->extraFlags.isMystery) {
        return generateSimulationTileFromSlotTileWithHeight(slotTile, selectRandomTileHeight(heights));
    }
    GAME_ASSERT(m_areThereMysteryTilesInGrid, "No any mystery tile in the grid");
    const SimulationTile mysteryTile =
        generateSimulationTileFromSlotTileWithHeight(slotTile, selectRandomTileHeight(heights));
    // The replacer takes over the mystery tile's height instead of drawing its own: a mystery tile
    // 3 rows high stays 3 rows high whatever heights the replacer lists. No tile is drawn here
    // either; the shared replacer was chosen beforehand.
    SimulationTile replacingTile =
        generateSimulationTileFromSlotTileWithHeight(m_currentMysteryReplacingSlotTile, mysteryTile.getHeight());
    replacingTile.setSplit(replacingTile.isSplit() || mysteryTile.isSplit());
    replacingTile.addProperty(m_propertyPool.make<ReplacedByMysteryProperty>(mysteryTile));
    return replacingTile;
}

SimulationTile TileGenerator::generateSimulationTileFromSlotTileWithHeight(const SlotTile* slotTile, int height) const {
    SimulationTile simulationTile(slotTile, height);
    addDrawnMarks(slotTile, simulationTile);
    return simulationTile;
}

void TileGenerator::addDrawnMarks(const SlotTile* slotTile, SimulationTile& simulationTile) const {
    const ExtraflagsContainer& flags = slotTile->extraFlags;
    if (flags.multiplierExtraFlag) {
        const int value = generateMultiplierValue(slotTile);
        // A value of 1 leaves no mark, though its random number has been used all the same.
        if (value >= 2) {
            simulationTile.addProperty(
                m_propertyPool.make<MultiplierTileProperty>(value, flags.multiplierExtraFlag->isWinDependent));
        }
    }
    if (flags.transformerExtraFlag) {
        const TransformerExtraFlag& transformer = *flags.transformerExtraFlag;
        // The number is drawn whether or not the tile activates. With a probability of 25, a draw
        // of 24.9 activates and 25 does not; with 0 nothing can.
        if (transformer.activationProbability > RandomNumberGenerator::getRandomNumber(0.0, 100.0)) {
            simulationTile.addProperty(m_propertyPool.make<TransformerTileProperty>(
                slotTile->id, transformer.tileTransformationProbability, transformer.getTransformToTileId(),
                transformer.isWinDependent, transformer.affectsNeighborsOnly));
        }
    }
}

// Must use the same random numbers in the same order as buildDrawnTile, so that callers can choose
// either without changing later results.
void TileGenerator::overwriteWithDrawnTile(const DrawEntry& entry, SimulationTile& tile) const {
    const SlotTile* slotTile = entry.tile;
    if (entry.isPlain) {
        tile.reset(slotTile, drawHeight(entry), entry.isSplit);
        return;
    }
    // generateSimulationTileFromSlotTile's draws in its order, the tile built where it stays.
    const int height = selectRandomTileHeight(*entry.heights);
    if (!slotTile->extraFlags.isMystery) {
        tile.reset(slotTile, height, entry.isSplit);
        addDrawnMarks(slotTile, tile);
        return;
    }
    GAME_ASSERT(m_areThereMysteryTilesInGrid, "No any mystery tile in the grid");
    // The mystery tile and its own marks first, drawn straight into a free recycled mark where
    // there is one rather than built aside and copied in.
    std::shared_ptr<ReplacedByMysteryProperty> mark = m_propertyPool.takeFree<ReplacedByMysteryProperty>();
    if (mark != nullptr) {
        // A recycled mark still holds the tile of an earlier use, so it is reset before the new
        // marks are added.
        SimulationTile& mysteryTile = mark->editMysteryTile();
        mysteryTile.reset(slotTile, height, slotTile->extraFlags.stackedSingleExtraFlag != nullptr);
        addDrawnMarks(slotTile, mysteryTile);
    } else {
        mark = m_propertyPool.make<ReplacedByMysteryProperty>(generateSimulationTileFromSlotTileWithHeight(slotTile, height));
    }
    const SlotTile* replacer = m_currentMysteryReplacingSlotTile;
    GAME_ASSERT(replacer != nullptr, "No mystery replacing tile was drawn");
    // The split state is read from the mark here, before the mark is moved into the tile below. As
    // in the other path, either tile being split is enough.
    tile.reset(replacer, height,
               replacer->extraFlags.stackedSingleExtraFlag != nullptr || mark->getMysteryTile().isSplit());
    addDrawnMarks(replacer, tile);
    tile.addProperty(std::move(mark));
}

// Percentages are added up until they exceed the drawn number. With value 2 at 20 and value 5 at
// 10, a draw of 19.9 gives 2, 20 gives 5, and anything from 30 up gives 1. Once the sum reaches
// 100, later values can no longer come up.
int TileGenerator::generateMultiplierValue(const SlotTile* slotTile) {
    GAME_ASSERT(slotTile != nullptr && slotTile->extraFlags.multiplierExtraFlag != nullptr,
                "generateMultiplierValue needs a tile with a multiplier flag");
    const double r = RandomNumberGenerator::getRandomNumber(0.0, 100.0);
    int sum = 0;
    for (const auto& [value, percentage] : slotTile->extraFlags.multiplierExtraFlag->valueProbabilities) {
        sum += percentage;
        if (r < sum) {
            return value;
        }
    }
    return 1;
}

// Mega tiles get weight 0 rather than being left out, so the reel's list keeps the same places for
// teaser and ordinary draws. With a multiplier of 3, a teaser strip tile of weight 2 counts as 6,
// and other tiles keep their weight.
double TileGenerator::getTeaserStripProbabiltyForTile(const SlotTile& tile, int reel, double probability) const {
    if (tile.extraFlags.megaExtraFlag) {
        return 0.0;
    }
    if (tile.isPartOfTeaserStrip(static_cast<size_t>(reel))) {
        return probability * m_teaserStripMultiplier;
    }
    return probability;
}

// Tiles generated earlier keep the replacer they were built with; only those generated after this
// call show the new one.
void TileGenerator::reGenerateMysteryReplacingSlotTile() {
    if (!m_areThereMysteryTilesInGrid) {
        return;
    }
    GAME_ASSERT((m_sumOfMysteryReplacingTileProbabilitiesPerGrid > 0.0),
                "Sum of mystery replacing tile probabilities should be greater than 0.0.");
    GAME_ASSERT(!m_currMysteryReplacingTilesPerGrid.empty(), "Could not find any valid mystery tile replacer.");
    // Both paths must pick the same replacer from the same random numbers, so which one runs has
    // no effect on the outcome.
    if (m_hasMysteryReplacerBits && RandomNumberGenerator::canDrawFromBlock()) {
        // The same draw read from its two outputs through the totals' table.
        uint32_t pair[2];
        const uint32_t* outputs = RandomNumberGenerator::takeOutputs(2, pair);
        m_currentMysteryReplacingSlotTile =
            m_currMysteryReplacingTilesPerGrid[indexFromOutputBits(*m_mysteryReplacerBits, outputs)];
        return;
    }
    // generateRandomTile's draw and walk, on the totals it would add up.
    const double r = RandomNumberGenerator::getRandomNumber(0.0, m_sumOfMysteryReplacingTileProbabilitiesPerGrid);
    const size_t count = m_mysteryReplacingTileTotals.size();
    size_t index = 0;
    // The test is the strict one of generateRandomTile, so a number equal to a total moves on to
    // the next replacer.
    while (index < count && !(r < m_mysteryReplacingTileTotals[index])) {
        ++index;
    }
    // Rounding can leave the number at or above the last total; the last replacer is taken then.
    m_currentMysteryReplacingSlotTile = m_currMysteryReplacingTilesPerGrid[index < count ? index : count - 1];
}

// The tile must carry the mystery mark. The stored tile is returned with the height and marks it
// was drawn with, and no random number is used.
SimulationTile TileGenerator::generateReplacedMysteryTile(const SimulationTile& sourceSimulationTile) const {
    return sourceSimulationTile.getProperty<ReplacedByMysteryProperty>(TileProperty::Type::ReplacedByMystery)
        ->getMysteryTile();
}

// Only the slot tile is remembered for this mark, so the earlier tile is generated again with
// fresh random draws: its height and marks may differ between calls. The checks demand this mark
// and rule out the transformer one.
SimulationTile TileGenerator::generateReplacedByTransformProperty(const SimulationTile& sourceSimulationTile) const {
    GAME_ASSERT(sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty),
                "sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty)");
    GAME_ASSERT(!sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformerTile),
                "!sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformerTile)");
    const auto property =
        sourceSimulationTile.getProperty<ReplacedByTransformProperty>(TileProperty::Type::ReplacedByTransformProperty);
    return generateSimulationTileFromSlotTile(property->getReplacedSlotTile());
}

// The counterpart for tiles replaced by a transformer, with the two checks reversed; it also draws
// height and marks anew.
SimulationTile TileGenerator::generateReplacedByTransformerTile(const SimulationTile& sourceSimulationTile) const {
    GAME_ASSERT(!sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty),
                "!sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty)");
    GAME_ASSERT(sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformerTile),
                "sourceSimulationTile.hasProperty(TileProperty::Type::ReplacedByTransformerTile)");
    const auto property =
        sourceSimulationTile.getProperty<ReplacedByTransformerTile>(TileProperty::Type::ReplacedByTransformerTile);
    return generateSimulationTileFromSlotTile(property->getReplacedSlotTile());
}
