#pragma once

#include <memory>
#include <vector>

#include "level/data/SlotTile.h"
#include "spin/random/ProbabilitieContainer.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/random/SlotTileProbabilities.h"
#include "spin/random/TileDrawEntry.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/tiles/TilePropertyPool.h"

// Turns the current game mode's per-reel tile weights into drawn tiles. It keeps the weights of
// all tiles, of the tiles that are only ever one row high (fillers) and of the tiles that may
// replace mystery tiles, and builds simulation tiles with a drawn height, multiplier value and
// transformer activation. Outcomes draw with the ordinary weights; the view's spinning strips
// with the teaser weights, in which the most valuable and feature tiles are boosted.
//
// All draws go through RandomNumberGenerator, and their number and order are fixed: a weighted
// draw is one getRandomNumber(0, sum); a height is one getRandomInteger(0, count - 1), drawn
// for one-height tiles too; a multiplier flag adds one getRandomNumber(0, 100), then a
// transformer flag another.
class TileGenerator {
public:
    TileGenerator();
    // Simulation tiles point at the generator's empty tile, so it stays put.
    TileGenerator(const TileGenerator&) = delete;
    TileGenerator& operator=(const TileGenerator&) = delete;

    // Loads a game mode's tiles (kept by pointer; the level data owns them). Run on every game
    // mode change and after the teaser multiplier changes. When the tiles contain a mystery tile
    // the first replacing tile is drawn here.
    void setCurrentTiles(const std::vector<SlotTile>* currTiles);
    const std::vector<SlotTile>* getCurrentTiles() const { return m_currentTiles; }
    // While on, the tables of every list loaded are kept per list (by address) and reused
    // whenever that list is loaded again, so the owner of the lists must call
    // forgetLoadedTables when they may have changed or gone (another level). Off at
    // construction: every load builds its tables.
    void setKeepsLoadedTables(bool keeps);
    void forgetLoadedTables();
    // Takes effect at the next setCurrentTiles.
    void setTeaserStripMultiplier(double multiplier) { m_teaserStripMultiplier = multiplier; }
    double getTeaserStripMultiplier() const { return m_teaserStripMultiplier; }

    using DrawEntry = TileDrawEntry;
    // generateSimulationTile in steps, for a caller that builds plain tiles in place: the
    // weighted draw, then either drawHeight (plain tiles) or buildDrawnTile (every other tile).
    // Together they draw exactly what generateSimulationTile draws.
    const DrawEntry& drawEntry(int reel, bool teaser) const;
    // The same draw for many tiles of one reel, with the reel looked up once (ordinary weights).
    // The draw of drawEntryFromOutputs read straight from its two outputs as one 64-bit number
    // (the first output its low half): the drawn index never falls as that number grows, so it
    // is the count of the numbers, worked out once per reel, at which it steps up.
    struct OutputBitTable {
        static constexpr size_t kMaxSteps = 32;
        size_t stepCount = 0;
        // [i]: the largest number that draws index i or less (one below the number at which the
        // draw steps up to i + 1); [stepCount] is the largest number, which no number read is
        // above, so that the walk needs no count check. The largest number draws what the one
        // below it draws: no step lies at it (a table with one is not built), so it passes every
        // top below [stepCount] as that number does, and needs no case of its own.
        uint64_t tops[kMaxSteps + 1] = {};
        // The tops below the first number of each of kParts parts: the walk starts past them (a
        // step at 0, from a tile that cannot be drawn, is always passed this way). With 256 parts
        // few hold a step, so the walk's one test rarely goes the other way.
        static constexpr unsigned kPartShift = 56;
        static constexpr size_t kParts = size_t{1} << (64 - kPartShift);
        uint8_t guide[kParts] = {};
    };
    struct ReelDraws {
        SlotTileProbabilities::ReelView view;
        const DrawEntry* entries = nullptr;
        const OutputBitTable* bits = nullptr;  // null where the reel's totals do not allow one
    };
    ReelDraws reelDraws(int reel) const;
    // Whether every tile the current set can draw is a plain tile of exactly one row: then a
    // draw is the weighted draw and one height draw, and the tile carries nothing else.
    bool drawsOnlyOneRowPlainTiles() const { return m_onlyOneRowPlainTiles; }
    // Whether every tile the current set can draw is one row tall and no mega tile, features
    // allowed: then every tile, a mystery tile's replacer included, covers exactly one row.
    bool drawsOnlyOneRowTiles() const { return m_onlyOneRowTiles; }
    // Changes with every setCurrentTiles, so that a reader may keep what it worked out from the
    // current tables for as long as the count stays.
    unsigned long long getLoadCount() const { return m_loadCount; }
    // Changes only when what was worked out from a loaded list may no longer hold for it: at
    // every load while loaded tables are not kept, and whenever kept ones are forgotten. A
    // reader keying its results on the list's address and this count keeps them across mode
    // changes.
    unsigned long long getListEpoch() const { return m_listEpoch; }
    static const DrawEntry& drawEntry(const ReelDraws& draws) {
        return draws.entries[SlotTileProbabilities::drawTileIndex(draws.view)];
    }
    // Every reel's draws, reel 0 first, for a caller that fills all reels (valid until the next
    // setCurrentTiles), and the drawEntry of a draw taken with getRandomNumberBelowUnchecked.
    const std::vector<ReelDraws>& getReelDraws() const { return m_reelDraws; }
    static const DrawEntry& drawEntryUnchecked(const ReelDraws& draws) {
        const double r = RandomNumberGenerator::getRandomNumberBelowUnchecked(draws.view.sum);
        return draws.entries[SlotTileProbabilities::tileIndexForDrawn(draws.view, r)];
    }
    // The same draw made from two outputs taken with takeOutputsUnchecked.
    static const DrawEntry& drawEntryFromOutputs(const ReelDraws& draws, const uint32_t* outputs) {
        const double r = RandomNumberGenerator::numberBelowFromOutputs(draws.view.sum, outputs);
        return draws.entries[SlotTileProbabilities::tileIndexForDrawn(draws.view, r)];
    }
    // The same draw from the same two outputs through the reel's bit table (draws.bits).
    static const DrawEntry& drawEntryFromOutputBits(const ReelDraws& draws, const uint32_t* outputs) {
        return draws.entries[indexFromOutputBits(*draws.bits, outputs)];
    }
    static size_t indexFromOutputBits(const OutputBitTable& bits, const uint32_t* outputs) {
        const uint64_t number = static_cast<uint64_t>(outputs[0]) | (static_cast<uint64_t>(outputs[1]) << 32);
        size_t index = bits.guide[number >> OutputBitTable::kPartShift];
        while (number > bits.tops[index]) {
            ++index;
        }
        return index;
    }
    // The reel's bit table, or false when its totals are unsorted or too many.
    static bool buildOutputBitTable(const ReelDraws& draws, OutputBitTable& bits);
    int drawHeight(const DrawEntry& entry) const {
        if (entry.heightCount == 0) {
            return 1;
        }
        const int index = RandomNumberGenerator::getRandomInteger(0, static_cast<int>(entry.heightCount) - 1);
        return entry.heightCount == 1 ? entry.firstHeight : (*entry.heights)[static_cast<size_t>(index)];
    }
    SimulationTile buildDrawnTile(const DrawEntry& entry) const;
    // What buildDrawnTile builds, with the same draws, written over `tile` in place.
    void overwriteWithDrawnTile(const DrawEntry& entry, SimulationTile& tile) const;

    SimulationTile generateSimulationTile(int reel, bool teaser) const;
    // From the one-row tiles only.
    SimulationTile generateShortSimulationTile(int reel, bool teaser) const;
    SimulationTile generateEmptySimulationTile() const;

    // A weighted draw of a slot tile from the given weights of the reel.
    const SlotTile* generateTile(int reel, bool teaser, const SlotTileProbabilities& probabilities) const;
    // The weighted draw over any list: the first tile whose running weight total exceeds the
    // drawn number, the last tile when none does.
    static const SlotTile* generateRandomTile(const std::vector<const SlotTile*>& tiles, double sum,
                                              const ProbabilitieContainer& probabilitieContainer);

    SimulationTile generateSimulationTileFromSlotTile(const SlotTile* slotTile) const;
    SimulationTile generateSimulationTileFromSlotTile(const SlotTile* slotTile, const std::vector<int>& heights) const;
    SimulationTile generateSimulationTileFromSlotTileWithHeight(const SlotTile* slotTile, int height) const;
    // 1 for no heights, else one of them, each equally likely (one draw even for a single height).
    static int selectRandomTileHeight(const std::vector<int>& heights) {
        if (heights.empty()) {
            return 1;
        }
        const int heightsMaxIndex = static_cast<int>(heights.size()) - 1;
        return heights[static_cast<size_t>(RandomNumberGenerator::getRandomInteger(0, heightsMaxIndex))];
    }
    // The multiplier value of a multiplier tile: 1 for the share its percentages leave open.
    static int generateMultiplierValue(const SlotTile* slotTile);
    double getTeaserStripProbabiltyForTile(const SlotTile& tile, int reel, double probability) const;

    // Draws the tile that replaces every mystery tile of the next outcome; nothing without
    // mystery tiles.
    void reGenerateMysteryReplacingSlotTile();

    // What a tile was before the spin changed it, for the view.
    SimulationTile generateReplacedMysteryTile(const SimulationTile& sourceSimulationTile) const;
    SimulationTile generateReplacedByTransformProperty(const SimulationTile& sourceSimulationTile) const;
    SimulationTile generateReplacedByTransformerTile(const SimulationTile& sourceSimulationTile) const;

    const SlotTileProbabilities& getSlotTileProbabilities() const { return m_slotTileProbabilities; }
    const SlotTileProbabilities& getShortSlotTileProbabilities() const { return m_shortSlotTileProbabilities; }
    const std::vector<const SlotTile*>& getMysteryReplacingTiles() const { return m_currMysteryReplacingTilesPerGrid; }
    const SlotTile* getCurrentMysteryReplacingSlotTile() const { return m_currentMysteryReplacingSlotTile; }
    bool areThereMysteryTilesInGrid() const { return m_areThereMysteryTilesInGrid; }
    const SlotTile& getEmptyTile() const { return m_emptyTile; }

    // Property objects for the marks of generated tiles, recycled between generations.
    TilePropertyPool& getPropertyPool() const { return m_propertyPool; }

private:
    // The multiplier and transformer marks a drawn tile of this slot tile gets, with their draws.
    void addDrawnMarks(const SlotTile* slotTile, SimulationTile& simulationTile) const;
    // The heights of a tile of the current set, worked out once at load (getHeights builds a
    // list on every call); null for a tile from elsewhere.
    const std::vector<int>* findLoadedHeights(const SlotTile* slotTile) const;

    SlotTileProbabilities m_slotTileProbabilities;
    SlotTileProbabilities m_shortSlotTileProbabilities;
    std::vector<const SlotTile*> m_currMysteryReplacingTilesPerGrid;
    ProbabilitieContainer m_mysteryReplacingTileProbabilities;
    // The running totals generateRandomTile adds up over the replacers, added up once at load.
    std::vector<double> m_mysteryReplacingTileTotals;
    // The replacer's draw read from its two outputs, where the totals allow a table.
    // On the heap so that a mode change exchanges a pointer rather than the table's bytes;
    // allocated at the first build that needs it and reused by later builds.
    std::unique_ptr<OutputBitTable> m_mysteryReplacerBits;
    bool m_hasMysteryReplacerBits = false;
    double m_teaserStripMultiplier = 1.0;
    double m_sumOfMysteryReplacingTileProbabilitiesPerGrid = 0.0;
    const SlotTile* m_currentMysteryReplacingSlotTile = nullptr;
    bool m_areThereMysteryTilesInGrid = false;
    SlotTile m_emptyTile;

    // What every draw needs to know of a tile of the current set, worked out once at load.
    struct LoadedTile {
        std::vector<int> heights;
        bool isPlain = false;  // no mystery, multiplier or transformer flag: nothing else is drawn
        bool isSplit = false;
    };

    // Everything setCurrentTiles builds for one tile set and teaser multiplier.
    struct Tables {
        const std::vector<SlotTile>* tiles = nullptr;
        double teaserStripMultiplier = 1.0;
        SlotTileProbabilities all;
        SlotTileProbabilities shortOnes;
        std::vector<const SlotTile*> mysteryReplacers;
        ProbabilitieContainer mysteryReplacerProbabilities;
        std::vector<double> mysteryReplacerTotals;
        std::unique_ptr<OutputBitTable> mysteryReplacerBits;
        bool hasMysteryReplacerBits = false;
        double sumOfMysteryReplacerProbabilities = 0.0;
        bool anyMystery = false;
        bool onlyOneRowPlainTiles = false;
        bool onlyOneRowTiles = false;
        std::vector<LoadedTile> loadedTiles;
        std::vector<std::vector<DrawEntry>> drawEntriesPerReel;
        std::vector<ReelDraws> reelDraws;
        std::vector<OutputBitTable> bitTables;
    };
    // A level switches between a few game modes again and again; their tables are built once
    // and kept here while another set is current.
    static constexpr size_t kMaxParkedTables = 16;
    void buildTables(const std::vector<SlotTile>* currTiles);
    void parkCurrentTables();
    bool unparkTables(const std::vector<SlotTile>* currTiles);
    // With complete current tables and the list's tables parked: the two change places.
    bool exchangeWithParkedTables(const std::vector<SlotTile>* currTiles);
    void swapTables(Tables& tables);

    const std::vector<SlotTile>* m_currentTiles = nullptr;
    std::vector<LoadedTile> m_loadedTiles;  // parallel to *m_currentTiles
    // Per reel, parallel to the reel's draw list.
    std::vector<std::vector<DrawEntry>> m_drawEntriesPerReel;
    // Per reel, the ordinary-weight view and the reel's draw entries (parallel to the above).
    std::vector<ReelDraws> m_reelDraws;
    std::vector<OutputBitTable> m_bitTables;  // parallel to m_reelDraws, where they point
    // The current tables were built completely (a set failing validation is never kept), with
    // this teaser multiplier.
    bool m_tablesComplete = false;
    bool m_onlyOneRowPlainTiles = false;
    bool m_onlyOneRowTiles = false;
    bool m_keepsLoadedTables = false;
    unsigned long long m_loadCount = 0;
    unsigned long long m_listEpoch = 0;
    double m_tablesTeaserStripMultiplier = 1.0;
    std::vector<Tables> m_parkedTables;
    mutable TilePropertyPool m_propertyPool;
};
