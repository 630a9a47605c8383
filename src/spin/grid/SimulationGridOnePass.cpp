#include <algorithm>
#include <cstdint>
#include <vector>

#include "level/data/SlotTile.h"
#include "spin/grid/EmptySpacer.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/random/TileGenerator.h"

// The one-pass forms of generateOutcome for spaced reels and for reels of taller tiles, kept in a
// file of their own: they build the same tiles as the rest of the grid's code, and beside it they
// would change how the compiler weighs inlining the tile resets of the one-row generation.

namespace {

// Engine outputs for a generation that reads its usual draws itself: in place from the engine's
// state while all that the rest of the generation can take comes before the engine's refill,
// otherwise through the engine a draw at a time (gathered across a refill). Closed before any
// other code draws, opened again after.
class GenerationOutputs {
public:
    explicit GenerationOutputs(size_t needed) { m_block.open(needed); }
    ~GenerationOutputs() { m_block.close(); }
    GenerationOutputs(const GenerationOutputs&) = delete;
    GenerationOutputs& operator=(const GenerationOutputs&) = delete;

    bool isOpen() const { return m_block.isOpen(); }
    void reopen(size_t needed) { m_block.open(needed); }
    void close() { m_block.close(); }
    // While open: the next outputs in place; putBack returns the last ones unread.
    const uint32_t* takeOpen(size_t count) { return m_block.take(count); }
    void putBack(size_t count) { m_block.putBack(count); }
    const uint32_t* cursor() const { return m_block.cursor(); }
    void advanceTo(const uint32_t* next) { m_block.advanceTo(next); }
    // Up to two outputs, open or not.
    const uint32_t* take(size_t count) {
        return m_block.isOpen() ? m_block.take(count) : RandomNumberGenerator::takeOutputs(count, m_buffer);
    }
    // getRandomInteger(0, 1) from one output: Lemire's product of a count of 2 never rejects.
    bool takeBit() { return (take(1)[0] >> 31) != 0; }

private:
    InPlaceOutputs m_block;
    uint32_t m_buffer[2] = {};
};

// Overwrites the column's tile at `index` with a freshly built one, or appends it when the
// column is shorter: what a cleared column refilled tile by tile holds.
inline void putTile(SimulationTileColumn& column, size_t index, const SlotTile* tile, int height, bool split) {
    if (index < column.size()) {
        column[index].reset(tile, height, split);
    } else {
        column.emplace_back(tile, height, split);
    }
}

// The slots of the column's first `count` tiles, in order: the column is lengthened with empty
// places to `count` tiles (its caller trims it to what it draws), or rebuilt when its tiles wrap
// around its ring (after nudges; a cleared column starts at its first slot).
std::optional<SimulationTile>* frontSlotsOfAtLeast(SimulationTileColumn& column, size_t count, const SlotTile* emptyTile) {
    if (column.size() >= count) {
        if (std::optional<SimulationTile>* slots = column.frontSlots(count)) {
            return slots;
        }
    }
    const bool split = emptyTile->extraFlags.stackedSingleExtraFlag != nullptr;
    while (column.size() < count) {
        column.emplace_back(emptyTile, 1, split);
    }
    if (std::optional<SimulationTile>* slots = column.frontSlots(count)) {
        return slots;
    }
    column.clear();
    while (column.size() < count) {
        column.emplace_back(emptyTile, 1, split);
    }
    return column.frontSlots(count);
}

void trimColumn(SimulationTileColumn& column, size_t size) {
    while (column.size() > size) {
        column.pop_back();
    }
}

}  // namespace

void SimulationGrid::generateSpacedOneRowReels(SlotGrid& slotGrid) {
    // generateGrid's draws where empty places separate one-row tiles: the mystery replacer; per
    // place the spacer's bit, and for a tile place the weighted draw and what buildDrawnTile
    // draws; then one window offset per reel. Every column holds exactly its window's rows, so
    // the offsets are 0 and the mapping the identity; each place is written as it is drawn.
    forgetWindowKinds();
    m_generatedTileIndexesValid = false;
    m_tileGenerator->reGenerateMysteryReplacingSlotTile();
    m_hasMegaPieces = false;
    const size_t reelCount = m_reels.size();
    const TileGenerator::ReelDraws* reelDraws = m_tileGenerator->getReelDraws().data();
    const SlotTile* const emptyTile = &m_tileGenerator->getEmptyTile();
    const bool emptyTileIsSplit = emptyTile->extraFlags.stackedSingleExtraFlag != nullptr;
    const bool aligned = m_emptySpacer->isAlignedToFirstWinline();
    // At most four outputs a place (the bit, a plain tile's two and its height) and one a reel.
    const size_t placesLeft = m_slotGridPositions.size();
    // Every column exactly as long as its window, its tiles one row tall, none below it.
    m_windowOffsetsZero = false;
    if (m_topRowPerReel.size() != reelCount || m_bottomRowCountPerReel.size() != reelCount) {
        m_topRowPerReel.resize(reelCount);
        m_bottomRowCountPerReel.resize(reelCount);
    }
    // Held in locals: the loop stores bytes (flags), after which members read through `this`
    // would be read again.
    const size_t* const mappingStart = m_mappingStartPerReel.data();
    SimulationTileColumn* const reels = m_reels.data();
    int* const topRows = m_topRowPerReel.data();
    int* const bottomRows = m_bottomRowCountPerReel.data();
    GenerationOutputs outputs(4 * placesLeft + reelCount);
    uint32_t kinds = 0;
    for (size_t reel = 0; reel < reelCount; ++reel) {
        const size_t placesBefore = mappingStart[reel];
        const size_t rows = mappingStart[reel + 1] - placesBefore;
        topRows[reel] = 0;
        bottomRows[reel] = 0;
        SimulationTileColumn& column = reels[reel];
        trimColumn(column, rows);
        const TileGenerator::ReelDraws& draws = reelDraws[reel];
        const SlotTile** const visible = slotGrid.getReelPlaces(static_cast<int>(reel));
        const bool alignedFirstEmpty =
            aligned && m_emptySpacer->getNonEmptyRowIndexForReel(static_cast<int>(reel)) % 2 == 1;
        bool previousEmpty = false;
        size_t row = 0;
        while (row < rows) {
            if (outputs.isOpen() && draws.bits != nullptr) {
                // The usual places, read from the block with a pointer of their own: an empty
                // place takes its bit, a plain one-height tile its bit and three more.
                const uint32_t* next = outputs.cursor();
                for (; row < rows; ++row) {
                    const bool bit = (next[0] >> 31) != 0;
                    const bool drawTile = row == 0 ? !(aligned ? alignedFirstEmpty : bit) : previousEmpty;
                    if (!drawTile) {
                        ++next;
                        putTile(column, row, emptyTile, 1, emptyTileIsSplit);
                        visible[row] = emptyTile;
                        previousEmpty = true;
                        continue;
                    }
                    const TileDrawEntry& drawn = TileGenerator::drawEntryFromOutputBits(draws, next + 1);
                    if (!drawn.isPlainOfOneHeight) {
                        break;  // the place is drawn again below, from its bit
                    }
                    next += 4;
                    putTile(column, row, drawn.tile, drawn.firstHeight, drawn.isSplit);
                    visible[row] = drawn.tile;
                    previousEmpty = drawn.tile->isEmptyTile;
                }
                outputs.advanceTo(next);
                if (row == rows) {
                    break;
                }
            }
            // Any other tile, or no room left before the engine's refill: the place's draws
            // through the engine, as generateGrid makes them.
            const bool bit = outputs.takeBit();
            const bool drawTile = row == 0 ? !(aligned ? alignedFirstEmpty : bit) : previousEmpty;
            if (!drawTile) {
                putTile(column, row, emptyTile, 1, emptyTileIsSplit);
                visible[row] = emptyTile;
                previousEmpty = true;
            } else {
                const TileDrawEntry& drawn = draws.bits != nullptr
                                                 ? TileGenerator::drawEntryFromOutputBits(draws, outputs.take(2))
                                                 : (outputs.close(), TileGenerator::drawEntry(draws));
                outputs.close();
                if (row >= column.size()) {
                    column.emplace_back(emptyTile, 1, emptyTileIsSplit);
                }
                SimulationTile& tile = column[row];
                if (drawn.isPlain) {
                    tile.reset(drawn.tile, m_tileGenerator->drawHeight(drawn), drawn.isSplit);
                } else {
                    tile = m_tileGenerator->buildDrawnTile(drawn);
                    kinds |= tile.getProperties().getTypeMask();
                }
                visible[row] = tile.getTile();
                previousEmpty = visible[row]->isEmptyTile;
            }
            ++row;
            outputs.reopen(4 * (placesLeft - placesBefore - row) + reelCount);
        }
    }
    // The offsets: getRandomInteger(0, 0) takes one output each (an open block holds them all).
    if (outputs.isOpen()) {
        outputs.takeOpen(reelCount);
    } else {
        for (size_t reel = 0; reel < reelCount; ++reel) {
            outputs.take(1);
        }
    }
    outputs.close();
    m_highestRowIndexInGrid = 1;
    m_maxBottomRowCount = 0;
    m_windowHasNoProperties = kinds == 0;
    m_generatedPropertyKinds = kinds;
    m_propertyKindsKnown = true;
    setIdentityMapping();
}

void SimulationGrid::generateStackedReels(SlotGrid& slotGrid) {
    // generateGrid's draws without empty spacing, for tiles of any height, mega tiles included:
    // the mystery replacer; reel by reel each tile's weighted draw and what it draws next; then
    // one window offset per reel that holds no mega piece. Tiles are overwritten in place, and
    // each reel's tiles and heights are noted as they are drawn, so that the window is read from
    // the notes once the offsets are known.
    forgetWindowKinds();
    m_generatedTileIndexesValid = false;
    m_tileGenerator->reGenerateMysteryReplacingSlotTile();
    m_hasMegaPieces = false;
    m_generatedPropertyKinds = 0;
    const size_t reelCount = m_reels.size();
    const TileGenerator::ReelDraws* reelDraws = m_tileGenerator->getReelDraws().data();
    if (m_stackedReels.size() < reelCount) {
        m_stackedReels.resize(reelCount);
    }
    // Reels from this one on were emptied in this generation (a mega tile put pieces there):
    // what they hold is this generation's.
    size_t freshFrom = reelCount;
    // Three outputs a plain tile of a single height: a bound for the rest of the grid's tiles.
    size_t tilesLeft = m_slotGridPositions.size();
    // Each place's tile index for the win evaluation, while every tile is its draw entry's.
    const std::vector<SlotTile>* tileSet = m_tileGenerator->getCurrentTiles();
    bool indexed = tileSet != nullptr && tileSet->size() <= 256;
    // Written for every noted reel, read only where every tile is indexed.
    if (m_generatedTileIndexes.size() < m_slotGridPositions.size()) {
        m_generatedTileIndexes.resize(m_slotGridPositions.size());
    }
    uint8_t* const indexes = m_generatedTileIndexes.data();
    // Held in locals: the loops store bytes (indexes, flags), after which members read through
    // `this` would be read again.
    const size_t* const mappingStart = m_mappingStartPerReel.data();
    SimulationTileColumn* const reels = m_reels.data();
    StackedReel* const notes = m_stackedReels.data();
    TilePosition* const mapping = m_slotGridToSimulationGridPositions.data();
    const SlotTile* const emptyTile = &m_tileGenerator->getEmptyTile();
    // Reels whose window was written as their tiles were drawn (all one row tall, so their
    // offset is 0): the offsets' walk leaves them.
    uint64_t writtenReels = 0;
    const uint64_t identityReels = m_identityMappedReels;
    GenerationOutputs outputs(3 * tilesLeft);
    for (size_t reel = 0; reel < reelCount; ++reel) {
        SimulationTileColumn& column = reels[reel];
        StackedReel& noted = notes[reel];
        noted.count = 0;
        noted.rows = 0;
        size_t used = 0;
        if (reel >= freshFrom) {
            indexed = false;
            used = column.size();
            for (const SimulationTile& tile : column) {
                noted.note(tile.getTile(), tile.getHeight());
            }
        }
        const size_t start = mappingStart[reel];
        const size_t rowCount = mappingStart[reel + 1] - start;
        const TileGenerator::ReelDraws& draws = reelDraws[reel];
        if (used == 0 && reel < 64 && rowCount <= StackedReel::kMaxTiles && outputs.isOpen() && draws.bits != nullptr) {
            // Tiles of one row from the reel's top: each is its window's place (the reel's offset
            // can only be 0 if all are), so the place, its index and its mapping are written
            // with the tile, and nothing is noted unless another tile follows.
            std::optional<SimulationTile>* const slots = frontSlotsOfAtLeast(column, rowCount, emptyTile);
            const TileDrawEntry* const entries = draws.entries;
            const TileGenerator::OutputBitTable& bits = *draws.bits;
            const SlotTile** const places = slotGrid.getReelPlaces(static_cast<int>(reel));
            uint8_t* const shown = indexes + start;
            TilePosition* const mapped = mapping + start;
            const int reelNumber = static_cast<int>(reel);
            // A reel written this way on the last spin already maps each place to its own row.
            const bool mappedAlready = ((identityReels >> reel) & 1u) != 0;
            const uint32_t* next = outputs.cursor();
            for (; used < rowCount; ++used, next += 3) {
                const TileDrawEntry& drawn = entries[TileGenerator::indexFromOutputBits(bits, next)];
                // Read before the stores, which the compiler cannot tell from the entry.
                const SlotTile* const tile = drawn.tile;
                const bool split = drawn.isSplit;
                const auto tileIndex = static_cast<uint8_t>(drawn.tileIndex);
                if (!drawn.isPlainOfOneRow) {
                    break;
                }
                slots[used]->resetDrawn(tile, split);
                places[used] = tile;
                shown[used] = tileIndex;
                if (!mappedAlready) {
                    mapped[used].reel = reelNumber;
                    mapped[used].row = static_cast<int>(used);
                }
            }
            outputs.advanceTo(next);
            tilesLeft -= used;
            noted.rows = static_cast<int>(used);
            if (used == rowCount) {
                noted.count = used;
                writtenReels |= uint64_t{1} << reel;
                trimColumn(column, used);
                continue;
            }
            // Another tile follows: the window is read from the notes after all.
            for (size_t index = 0; index < used; ++index) {
                noted.tiles[index] = places[index];
                noted.heights[index] = 1;
                noted.indexes[index] = shown[index];
            }
            noted.count = used;
        }
        // One tile a step: each step adds one tile to this reel (a mega tile's origin too).
        while (used < rowCount) {
            if (outputs.isOpen() && draws.bits != nullptr && noted.count == used && rowCount <= StackedReel::kMaxTiles) {
                // The usual tiles, three outputs each, read from the block with a pointer of
                // their own and noted directly.
                const uint32_t* next = outputs.cursor();
                int rows = noted.rows;
                for (; used < rowCount; ++used, next += 3) {
                    const TileDrawEntry& drawn = TileGenerator::drawEntryFromOutputBits(draws, next);
                    if (!drawn.isPlainOfOneHeight) {
                        break;
                    }
                    putTile(column, used, drawn.tile, drawn.firstHeight, drawn.isSplit);
                    noted.tiles[used] = drawn.tile;
                    noted.heights[used] = drawn.firstHeight;
                    noted.indexes[used] = static_cast<uint8_t>(drawn.tileIndex);
                    rows += drawn.firstHeight;
                }
                tilesLeft -= used - noted.count;
                noted.count = used;
                noted.rows = rows;
                outputs.advanceTo(next);
                if (used == rowCount) {
                    break;
                }
            }
            --tilesLeft;
            const TileDrawEntry* entry = nullptr;
            if (outputs.isOpen() && draws.bits != nullptr) {
                entry = &TileGenerator::drawEntryFromOutputBits(draws, outputs.takeOpen(2));
            }
            // Any other tile, or no room left before the engine's refill: the draws after the
            // weighted one through the engine.
            const TileDrawEntry& drawn = entry != nullptr         ? *entry
                                         : draws.bits != nullptr ? TileGenerator::drawEntryFromOutputBits(draws, outputs.take(2))
                                                                 : (outputs.close(), TileGenerator::drawEntry(draws));
            outputs.close();
            if (drawn.isPlain && !drawn.isMega) {
                const int height = m_tileGenerator->drawHeight(drawn);
                putTile(column, used++, drawn.tile, height, drawn.isSplit);
                noted.note(drawn.tile, height, drawn.tileIndex);
            } else {
                indexed = false;
                trimColumn(column, used);
                if (drawn.isMega) {
                    // Its pieces and fillers go onto the next reels, not drawn yet in this
                    // generation: they start empty, as generateGrid's cleared columns do.
                    for (size_t later = reel + 1; later < freshFrom; ++later) {
                        reels[later].clear();
                    }
                    freshFrom = std::min(freshFrom, reel + 1);
                }
                appendDrawnTile(static_cast<int>(reel), drawn);
                used = column.size();
                noted.note(column.back().getTile(), column.back().getHeight());
            }
            outputs.reopen(3 * tilesLeft);
        }
        trimColumn(column, used);
    }
    outputs.close();

    // updateSimulationGridParameters and the mapping's walk, from the notes.
    m_windowOffsetsZero = false;
    if (m_topRowPerReel.size() != reelCount || m_bottomRowCountPerReel.size() != reelCount) {
        m_topRowPerReel.resize(reelCount);
        m_bottomRowCountPerReel.resize(reelCount);
    }
    int highest = 1;
    int maxBottom = 0;
    m_isMappingIdentity = false;
    bool notedAll = true;
    // At most one output a reel: a reel exactly as long as its window draws its offset from a
    // range of one value, one output and nothing else, taken from the block.
    outputs.reopen(reelCount);
    int* const topRows = m_topRowPerReel.data();
    int* const bottomRows = m_bottomRowCountPerReel.data();
    for (size_t reel = 0; reel < reelCount; ++reel) {
        if (((writtenReels >> reel) & 1u) != 0) {
            // As long as its window and only its own plain tiles (no mega piece): its offset is
            // drawn from a range of one value, and the window is written.
            if (outputs.isOpen()) {
                outputs.takeOpen(1);
            } else {
                RandomNumberGenerator::getRandomInteger(0, 0);
                outputs.reopen(reelCount - reel - 1);
            }
            topRows[reel] = 0;
            bottomRows[reel] = 0;
            continue;
        }
        const StackedReel& noted = notes[reel];
        const bool complete = noted.isComplete(reels[reel].size());
        notedAll = notedAll && complete;
        const int generatedRows = complete ? noted.rows : getRowCount(reels[reel]);
        const size_t start = mappingStart[reel];
        const int visible = static_cast<int>(mappingStart[reel + 1] - start);
        GAME_ASSERT(generatedRows >= visible, "Generated reel size should not be less than the simulation reel size");
        int offset = 0;
        if (!m_hasMegaPieces || !isPieceOfMegaTileFoundOnReel(static_cast<int>(reel))) {
            if (generatedRows == visible && outputs.isOpen()) {
                outputs.takeOpen(1);
            } else {
                outputs.close();
                offset = RandomNumberGenerator::getRandomInteger(0, generatedRows - visible);
                outputs.reopen(reelCount - reel - 1);
            }
        }
        topRows[reel] = offset;
        highest = std::max(highest, offset);
        const int bottom = generatedRows - visible - offset;
        bottomRows[reel] = bottom;
        maxBottom = std::max(maxBottom, bottom);
        if (!complete) {
            continue;
        }
        const SlotTile** const places = slotGrid.getReelPlaces(static_cast<int>(reel));
        TilePosition* const mapped = mapping + start;
        const int reelNumber = static_cast<int>(reel);
        if (noted.rows == static_cast<int>(noted.count)) {
            // Every tile one row tall: place r shows tile offset + r.
            uint8_t* const shown = indexes + start;
            for (int row = 0; row < visible; ++row) {
                mapped[row].reel = reelNumber;
                mapped[row].row = offset + row;
                places[row] = noted.tiles[offset + row];
                shown[row] = noted.indexes[offset + row];
            }
            continue;
        }
        const int end = offset + visible;
        int rowCounter = 0;
        for (size_t index = 0; index < noted.count && rowCounter < end; ++index) {
            const int height = noted.heights[index];
            const int from = std::max(rowCounter, offset);
            const int to = std::min(rowCounter + height, end);
            for (int row = from - offset; row < to - offset; ++row) {
                mapped[row].reel = reelNumber;
                mapped[row].row = static_cast<int>(index);
                places[row] = noted.tiles[index];
                indexes[start + static_cast<size_t>(row)] = noted.indexes[index];
            }
            rowCounter += height;
        }
    }
    outputs.close();
    m_highestRowIndexInGrid = highest;
    m_maxBottomRowCount = maxBottom;
    if (!notedAll) {
        createSlotGridPositionToSimulationGridPositionMapping(&slotGrid);
    } else {
        // The other reels' mapping was written from the notes, whatever their offsets.
        m_identityMappedReels = writtenReels;
    }
    m_generatedTileIndexesValid = indexed && notedAll && !m_hasMegaPieces;
    // Mega tiles put marked pieces and drawn fillers on other reels: not collected.
    m_propertyKindsKnown = !m_hasMegaPieces;
}
