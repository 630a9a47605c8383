#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "engine/base/Assert.h"
#include "spin/TilePosition.h"
#include "spin/grid/SimulationTileColumn.h"
#include "spin/random/TileDrawEntry.h"

class EmptySpacer;
class ExpandedTile;
class InPlaceOutputs;
class SlotGrid;
class TileGenerator;
struct SlotTile;
enum class ReelNudgeDirection : uint8_t;

// The generated material behind a spin's visible outcome. Each reel holds a column of
// simulation tiles, longer than the visible window because tiles can be taller than one row,
// mega tiles spread to the right, empty places can separate tiles and the view needs tiles above
// and below the window. Per reel, a window offset counts the rows above the first visible row,
// and a mapping names, for each visible place, the column index of the tile that covers it.
//
// Columns keep their storage and the per-spin lists are resized, never rebuilt, so generating
// an outcome allocates nothing once the grid has warmed up (property objects come from the tile
// generator's pool). Copies share the tile generator, the empty spacer and the row counts; their
// tiles share property objects.
class SimulationGrid {
public:
    using TileVisitor = std::function<void(const SimulationTile&, const TilePosition&)>;

    SimulationGrid(TileGenerator& tileGenerator, const EmptySpacer& emptySpacer);

    // Keeps the pointer (the level data owns the list); one column per reel. The same grid shape
    // keeps the last outcome readable; another shape empties the columns.
    void configure(const std::vector<int>* rowCountPerReel);
    // A new outcome. Draws, in this order: the mystery replacer; reel by reel and tile by tile
    // the space bit (with empty spacing), the weighted draw, the height, the multiplier value,
    // the transformer activation and the fillers above mega pieces; then one window offset per
    // reel that holds no mega piece.
    void generateGrid();
    // Writes the visible window into the slot grid, which has the same row counts.
    void extractSlotGrid(SlotGrid& slotGrid) const;
    // generateGrid, then extractSlotGrid. Where every tile the mode can draw is a plain one-row
    // tile, in one pass with the same draws: each column is the window itself, so each drawn
    // tile goes straight to its visible place and the mapping is the identity.
    void generateOutcome(SlotGrid& slotGrid);
    // Off: generateOutcome always generates and extracts in two passes (the one-pass form gives
    // the same outcome; tests compare the two).
    void setOneRowGenerationEnabled(bool enabled) { m_isOneRowGenerationEnabled = enabled; }

    int getReelsCount() const { return static_cast<int>(m_reels.size()); }
    // The visible places, each visited once by visitAll.
    size_t getVisiblePlaceCount() const { return m_slotGridPositions.size(); }
    // The slot grid position of each visible place, in visitAll's order.
    const TilePosition* getVisiblePlacePositions() const { return m_slotGridPositions.data(); }
    int getSimulationTilesCount(int reelNumber) const;
    const SimulationTile& getSimulationTile(const TilePosition& position) const;
    SimulationTile& getSimulationTileReference(const TilePosition& position);
    // Mapping lookups: positions must be visible places (not checked; every caller derives
    // them from the slot grid).
    const TilePosition& getSimulationGridPositionFromSlotGridPosition(const TilePosition& slotPosition) const;
    const SimulationTile& getSimulationTileBySlotGridPosition(const TilePosition& slotPosition) const;
    int getHighestRowIndexInGrid() const;
    // Whether an outcome was generated since the grid was configured or cleared.
    bool hasOutcome() const { return m_highestRowIndexInGrid != -1; }
    bool isPieceOfMegaTileFoundOnReel(int reelIndex) const;
    // True when the last generation drew only plain one-row tiles and nothing has reached a
    // tile for changing since: then no visible tile carries a property, and a search for one
    // can be skipped.
    bool isWindowWithoutProperties() const { return m_windowHasNoProperties; }
    // False when no tile of the last generation (hidden ones included) carries a mark of the
    // type and nothing has reached a tile for changing since: a search for one can be skipped.
    bool mayHoldProperty(TileProperty::Type type) const {
        return !m_propertyKindsKnown || ((m_generatedPropertyKinds >> static_cast<unsigned>(type)) & 1u) != 0;
    }
    // True when the last generation drew one-row tiles only, each on a visible place, and one of
    // them carries a mark of the type, and nothing has reached a tile for changing since: then a
    // search of the visible places finds one.
    bool showsProperty(TileProperty::Type type) const {
        return m_propertyKindsKnown && m_generatedTilesAllVisible &&
               ((m_generatedPropertyKinds >> static_cast<unsigned>(type)) & 1u) != 0;
    }
    // After a one-row generation: the index in the generator's tile set of the tile drawn at
    // every place of the visible grid, reel by reel and top to bottom, as the generation wrote
    // them into the slot grid; null after any other generation. Says nothing about later
    // changes of the slot grid.
    const uint8_t* getGeneratedTileIndexes() const {
        return m_generatedTileIndexesValid ? m_generatedTileIndexes.data() : nullptr;
    }
    // Per reel, every tile once per row it covers, top to bottom.
    std::vector<std::vector<std::reference_wrapper<const SimulationTile>>> generateStackedExtendedSimulationGrid(
        int reelCount) const;

    // Pads every reel with filler tiles so that all have the same hidden rows above and below
    // the window, then rebuilds the mapping.
    void normaliseGrid();
    // The filler next to a column end: a drawn one-row tile after an empty place or without
    // empty spacing, else an empty place.
    SimulationTile getNormalizationTile(const SimulationTile& neighbour, int reel) const;

    // One direction per reel; the mapping is rebuilt by the next normalisation.
    void nudge(const std::vector<ReelNudgeDirection>& nudgeDirectionsForReels);
    void addSimulationTileForNudging(int reel, bool atBottom);

    // Removes the won places (slot grid positions, top row first), dropping the tiles above
    // and drawing new ones on top. Offsets and mapping stay; the caller extracts again.
    void popAndDropTiles(const std::set<TilePosition, CompareByTileRowThenReel>& positions);
    void dropReel(const TilePosition& slotPosition);
    void replaceReelTopTileWithNewTile(const TilePosition& slotPosition);

    // Overwrites the tile that covers a visible place (sharing the given tile's properties).
    void replaceSimulationTile(const TilePosition& slotPosition, const SimulationTile& simulationTile);
    // Puts a freshly built tile of the slot tile, marked Blank, on a visible place.
    void rigBasedOnSlotTile(const TilePosition& slotPosition, const SlotTile* slotTile);
    void addExpandedPropertiesForExpandedTiles(const std::vector<ExpandedTile>& expandedTiles);
    void removeReplacedByMysteryAndReplacedByTransformProperties();

    // Each visible row of the reel top to bottom with its covering tile (a tall tile once per
    // row) and its slot grid position. An empty function throws std::bad_function_call.
    void iterateOverReelWith(const TileVisitor& visitor, int reel) const;
    void iterateWith(const TileVisitor& visitor) const;
    // The same walks for any callable, without a std::function in loops that run per spin.
    template <typename Visitor>
    void visitReel(int reel, Visitor&& visitor) const;
    template <typename Visitor>
    void visitAll(Visitor&& visitor) const;
    // Whether the covering tile of some visible place satisfies the predicate: the places and
    // the check of visitAll, without building a position per place.
    template <typename Predicate>
    bool anyVisibleTile(Predicate&& predicate) const;

    // Empties every column; the window is invalid until the next generation.
    void clearReels();
    // Fills every column up to its visible row count in tiles.
    void addSimulationTiles();

    // Window parameters: valid after generation, moved by nudging, evened by normalisation.
    int getTopRowForReel(int reel) const;
    int getBottomRowCountForReel(int reel) const;
    int getMaxBottomRowCount() const { return m_maxBottomRowCount; }
    const std::vector<int>* getRowCountPerReel() const { return m_rowCountPerReel; }
    const SimulationTileColumn& getReel(int reel) const;

private:
    void addSimulationTile(int reel);
    // addSimulationTile after the weighted draw, without its checks, for the generation loop
    // that has made them.
    void appendDrawnTile(int reel, const TileDrawEntry& drawn);
    // Appends `count` tiles to the reel, empty places and drawn tiles alternating.
    void addSimulationTilesWithEmptySpaceAboveAndBelow(size_t reel, int count);
    // generateGrid; with a slot grid of the same rows (hasSameRows), the mapping's walk also
    // writes every visible place, as extractSlotGrid would.
    void generateGrid(SlotGrid* slotGrid);
    bool hasSameRows(const SlotGrid& slotGrid) const;
    void updateSimulationGridParameters(SlotGrid* slotGrid = nullptr);
    void createSlotGridPositionToSimulationGridPositionMapping(SlotGrid* slotGrid = nullptr);
    // How generateOutcome can fill a slot grid: in two passes, or in one where every tile is
    // one row tall (plain tiles only, or with features).
    enum class OneRowKind : uint8_t { None, Plain, Featured };
    OneRowKind canGenerateOneRowReels(const SlotGrid& slotGrid);
    OneRowKind oneRowGenerationKind(const SlotGrid& slotGrid) const;
    // Works the answer out again after the check changed: kept out of line, as the check runs
    // on every spin.
    [[gnu::noinline]] OneRowKind rememberOneRowAnswer(const SlotGrid& slotGrid);
    void generateOneRowReels(SlotGrid& slotGrid);
    // generateGrid's draws for one-row tiles of any kind, each written straight to its place.
    void generateOneRowFeatureReels(SlotGrid& slotGrid);
    // generateOutcome's one pass where empty places separate one-row tiles (the draws and
    // the outcome of generateGrid and extractSlotGrid; the slot grid has the same rows).
    void generateSpacedOneRowReels(SlotGrid& slotGrid);
    // The same without empty spacing, for tiles of any height (mega tiles included).
    void generateStackedReels(SlotGrid& slotGrid);
    // What that generation gathers from its featured tiles: their marks' kinds, and whether every
    // shown tile's index in the set is still known.
    struct FeaturedNotes {
        uint32_t kinds = 0;
        bool indexed = false;
    };
    // A featured tile of that generation at `outputs` (its weighted draw's two, read in place):
    // the outputs read are handed back, the tile drawn over `tile` through the engine, and the
    // block opened again for `needed` outputs (null where it cannot be).
    const uint32_t* overwriteFeaturedTile(InPlaceOutputs& block, const TileDrawEntry& drawn, const uint32_t* outputs,
                                          SimulationTile& tile, const SlotTile*& shown, uint8_t& index, size_t needed,
                                          FeaturedNotes& notes);
    void setOneRowWindowParameters();
    void setIdentityMapping();
    // The reel's window-long column's slots, in order (the column rebuilt when needed).
    std::optional<SimulationTile>* windowLongSlots(size_t reel, size_t rows);
    void refillWithEmptyTiles(SimulationTileColumn& column, size_t rows) const;
    // Inline: every per-reel call checks its reel.
    size_t checkedReel(int reel) const {
        GAME_ASSERT(reel >= 0, "Reel Number can't be negative");
        GAME_ASSERT(reel < static_cast<int>(m_reels.size()), "Reel Number out of range");
        return static_cast<size_t>(reel);
    }
    static int getRowCount(const SimulationTileColumn& column);
    SimulationTile& getCoveringTile(const TilePosition& slotPosition);

    TileGenerator* m_tileGenerator;
    const EmptySpacer* m_emptySpacer;
    const std::vector<int>* m_rowCountPerReel = nullptr;
    SimulationTileColumns m_reels;
    int m_highestRowIndexInGrid = -1;
    // Whether the generation under way drew a mega tile (only then are reels searched for pieces).
    bool m_hasMegaPieces = false;
    std::vector<int> m_topRowPerReel;
    std::vector<int> m_bottomRowCountPerReel;
    // Both lists hold a 0 for every reel (set where they are zeroed, cleared where written).
    bool m_windowOffsetsZero = false;
    int m_maxBottomRowCount = 0;
    // Flat: reel r's visible rows start at m_mappingStartPerReel[r].
    std::vector<TilePosition> m_slotGridToSimulationGridPositions;
    std::vector<size_t> m_mappingStartPerReel;
    // The mapping holds (reel, row) for every visible place, as one-row generation leaves it.
    bool m_isMappingIdentity = false;
    // Bit r set while reel r's places map to its own rows, place i to row i (reels below 64).
    uint64_t m_identityMappedReels = 0;
    bool m_isOneRowGenerationEnabled = true;
    bool m_windowHasNoProperties = false;
    // The mark types of the tiles the last generation built, while it is known that nothing has
    // changed them (see mayHoldProperty); collected only while a generation runs.
    uint32_t m_generatedPropertyKinds = 0;
    bool m_propertyKindsKnown = false;
    bool m_collectsPropertyKinds = false;
    // Set by the one-row generation, whose columns are exactly their windows.
    bool m_generatedTilesAllVisible = false;
    void forgetWindowKinds() {
        m_windowHasNoProperties = false;
        m_propertyKindsKnown = false;
        m_generatedTilesAllVisible = false;
    }
    struct OneRowCheck {
        const SlotGrid* slotGrid = nullptr;
        uint64_t slotGridShape = 0;
        unsigned long long tileLoads = 0;
        bool emptySpace = false;
        bool enabled = false;
        const std::vector<int>* rowCounts = nullptr;
        size_t reels = 0;
        bool operator==(const OneRowCheck&) const = default;
    };
    OneRowCheck m_lastOneRowCheck;
    // With that answer: whether every reel of the generator's tables draws through a bit table.
    bool m_lastOneRowAllBits = false;
    // generateStackedReels' note of each reel's tiles and heights from the top, as drawn.
    struct StackedReel {
        static constexpr size_t kMaxTiles = 32;
        const SlotTile* tiles[kMaxTiles] = {};
        int heights[kMaxTiles] = {};
        // Each tile's index in the tile set, where it is the tile its draw entry names.
        uint8_t indexes[kMaxTiles] = {};
        size_t count = 0;  // how many were drawn; past kMaxTiles the note is incomplete
        int rows = 0;
        void note(const SlotTile* tile, int height, size_t index = 0) {
            if (count < kMaxTiles) {
                tiles[count] = tile;
                heights[count] = height;
                indexes[count] = static_cast<uint8_t>(index);
                ++count;
            } else {
                count = kMaxTiles + 1;
            }
            rows += height;
        }
        bool isComplete(size_t columnSize) const { return count <= kMaxTiles && count == columnSize; }
    };
    std::vector<StackedReel> m_stackedReels;
    // hasSameRows for the slot grid of this shape id (0: not worked out since configure).
    uint64_t m_sameRowsShapeId = 0;
    bool m_sameRowsAnswer = false;
    OneRowKind m_lastOneRowAnswer = OneRowKind::None;
    // The slot grid position of every visible place, in the same flat order, handed to visitors.
    std::vector<TilePosition> m_slotGridPositions;
    // Where the outputs of a one-row generation are gathered when a refill falls among them.
    std::vector<uint32_t> m_outputBlock;
    std::vector<uint8_t> m_generatedTileIndexes;
    bool m_generatedTileIndexesValid = false;
};

template <typename Visitor>
void SimulationGrid::visitReel(int reel, Visitor&& visitor) const {
    const size_t reelIndex = checkedReel(reel);
    GAME_ASSERT(m_highestRowIndexInGrid != -1, "m_topRow is not initialised");
    const size_t start = m_mappingStartPerReel[reelIndex];
    const int rows = static_cast<int>(m_mappingStartPerReel[reelIndex + 1] - start);
    const SimulationTileColumn& column = m_reels[reelIndex];
    // Where each place shows its own row of a column that lies in order (as the one-row
    // generations leave them), the tiles are stepped over without the mapping and the ring.
    if (m_isMappingIdentity) {
        if (const std::optional<SimulationTile>* slots = column.frontSlots(static_cast<size_t>(rows))) {
            const TilePosition* const positions = m_slotGridPositions.data() + start;
            for (int row = 0; row < rows; ++row) {
                visitor(*slots[row], positions[row]);
            }
            return;
        }
    }
    for (int row = 0; row < rows; ++row) {
        const size_t place = start + static_cast<size_t>(row);
        const TilePosition& mapped = m_slotGridToSimulationGridPositions[place];
        visitor(column[static_cast<size_t>(mapped.row)], m_slotGridPositions[place]);
    }
}

template <typename Visitor>
void SimulationGrid::visitAll(Visitor&& visitor) const {
    for (int reel = 0; reel < getReelsCount(); ++reel) {
        visitReel(reel, visitor);
    }
}

template <typename Predicate>
bool SimulationGrid::anyVisibleTile(Predicate&& predicate) const {
    GAME_ASSERT(m_highestRowIndexInGrid != -1, "m_topRow is not initialised");
    for (size_t reel = 0; reel < m_reels.size(); ++reel) {
        const SimulationTileColumn& column = m_reels[reel];
        for (size_t place = m_mappingStartPerReel[reel]; place < m_mappingStartPerReel[reel + 1]; ++place) {
            if (predicate(column[static_cast<size_t>(m_slotGridToSimulationGridPositions[place].row)])) {
                return true;
            }
        }
    }
    return false;
}
