#include "spin/grid/SimulationGrid.h"

#include <algorithm>
#include <functional>

#include "level/extraflags/MegaExtraFlag.h"
#include "level/data/SlotTile.h"
#include "spin/grid/EmptySpacer.h"
#include "spin/grid/ExpandedTile.h"
#include "spin/grid/MegaTileAdder.h"
#include "spin/grid/ReelNudgeDirection.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/random/TileGenerator.h"
#include "spin/tiles/BlankTileProperty.h"
#include "spin/tiles/ExpandedTileProperty.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"

SimulationGrid::SimulationGrid(TileGenerator& tileGenerator, const EmptySpacer& emptySpacer)
    : m_tileGenerator(&tileGenerator), m_emptySpacer(&emptySpacer) {}

void SimulationGrid::configure(const std::vector<int>* rowCountPerReel) {
    forgetWindowKinds();
    m_sameRowsShapeId = 0;
    GAME_ASSERT(rowCountPerReel != nullptr, "rowCountPerReel should not be Null.");
    m_rowCountPerReel = rowCountPerReel;
    const size_t reelCount = rowCountPerReel->size();
    // A game mode with the same grid keeps the last outcome readable until the next spin; a
    // different grid shape invalidates it. Checked against the current starts in place: modes
    // change often (free spins, bonus rounds), shapes rarely.
    bool sameShape = m_reels.size() == reelCount && m_mappingStartPerReel.size() == reelCount + 1;
    for (size_t reel = 0, start = 0; reel < reelCount; ++reel) {
        const int rows = (*rowCountPerReel)[reel];
        GAME_ASSERT(rows >= 0, "Row count can't be negative");
        start += static_cast<size_t>(rows);
        sameShape = sameShape && m_mappingStartPerReel[reel + 1] == start;
    }
    if (sameShape) {
        return;
    }
    std::vector<size_t> mappingStart(reelCount + 1, 0);
    for (size_t reel = 0; reel < reelCount; ++reel) {
        mappingStart[reel + 1] = mappingStart[reel] + static_cast<size_t>((*rowCountPerReel)[reel]);
    }
    m_windowOffsetsZero = false;
    m_reels.resize(reelCount);
    clearReels();
    m_topRowPerReel.assign(reelCount, 0);
    m_bottomRowCountPerReel.assign(reelCount, 0);
    m_maxBottomRowCount = 0;
    m_mappingStartPerReel = std::move(mappingStart);
    m_slotGridToSimulationGridPositions.assign(m_mappingStartPerReel.back(), TilePosition(0, 0));
    m_isMappingIdentity = false;
    m_identityMappedReels = 0;
    m_slotGridPositions.clear();
    m_slotGridPositions.reserve(m_mappingStartPerReel.back());
    for (size_t reel = 0; reel < reelCount; ++reel) {
        for (int row = 0; row < (*rowCountPerReel)[reel]; ++row) {
            m_slotGridPositions.emplace_back(static_cast<int>(reel), row);
        }
    }
}

void SimulationGrid::generateGrid() { generateGrid(nullptr); }

void SimulationGrid::generateGrid(SlotGrid* slotGrid) {
    forgetWindowKinds();
    m_generatedTileIndexesValid = false;
    GAME_ASSERT(m_rowCountPerReel != nullptr, "SimulationGrid should be configured");
    m_tileGenerator->reGenerateMysteryReplacingSlotTile();
    clearReels();
    m_hasMegaPieces = false;
    m_generatedPropertyKinds = 0;
    m_collectsPropertyKinds = true;
    addSimulationTiles();
    // Mega tiles put marked pieces and drawn fillers on other reels: not collected.
    const bool collected = m_collectsPropertyKinds && !m_hasMegaPieces;
    m_collectsPropertyKinds = false;
    updateSimulationGridParameters(slotGrid);
    m_propertyKindsKnown = collected;
}

void SimulationGrid::generateOutcome(SlotGrid& slotGrid) {
    GAME_ASSERT(m_rowCountPerReel != nullptr, "SimulationGrid should be configured");
    switch (canGenerateOneRowReels(slotGrid)) {
        case OneRowKind::Plain:
            generateOneRowReels(slotGrid);
            return;
        case OneRowKind::Featured:
            generateOneRowFeatureReels(slotGrid);
            return;
        case OneRowKind::None:
            break;
    }
    // The mapping's walk writes the window too, where the slot grid has the same rows. The
    // answer holds while neither grid is configured again (a slot grid's shape id is new with
    // every configure).
    const uint64_t shape = slotGrid.getShapeId();
    if (shape == 0 || shape != m_sameRowsShapeId) {
        m_sameRowsAnswer = hasSameRows(slotGrid);
        m_sameRowsShapeId = shape;
    }
    if (m_sameRowsAnswer) {
        // The shorter forms of generateGrid read their draws from the engine's outputs
        // themselves, which a recorder listening to each draw rules out.
        if (m_isOneRowGenerationEnabled && RandomNumberGenerator::canDrawFromBlock() &&
            m_tileGenerator->getReelDraws().size() == m_reels.size()) {
            if (!m_emptySpacer->hasEmptySpaceAboveAndBelow()) {
                generateStackedReels(slotGrid);
                return;
            }
            if (m_tileGenerator->drawsOnlyOneRowTiles()) {
                generateSpacedOneRowReels(slotGrid);
                return;
            }
        }
        generateGrid(&slotGrid);
    } else {
        generateGrid();
        extractSlotGrid(slotGrid);
    }
}

SimulationGrid::OneRowKind SimulationGrid::canGenerateOneRowReels(const SlotGrid& slotGrid) {
    // What the answer depends on: the slot grid and its shape, the generator's tables, the
    // spacer's setting and this grid's own configuration.
    const OneRowCheck check{&slotGrid, slotGrid.getShapeId(), m_tileGenerator->getLoadCount(),
                            m_emptySpacer->hasEmptySpaceAboveAndBelow(), m_isOneRowGenerationEnabled, m_rowCountPerReel,
                            m_reels.size()};
    if (check.slotGridShape != 0 && check == m_lastOneRowCheck) {
        return m_lastOneRowAnswer;
    }
    m_lastOneRowCheck = check;
    return rememberOneRowAnswer(slotGrid);
}

SimulationGrid::OneRowKind SimulationGrid::rememberOneRowAnswer(const SlotGrid& slotGrid) {
    m_lastOneRowAnswer = oneRowGenerationKind(slotGrid);
    const std::vector<TileGenerator::ReelDraws>& reelDraws = m_tileGenerator->getReelDraws();
    m_lastOneRowAllBits = std::all_of(reelDraws.begin(), reelDraws.end(),
                                      [](const TileGenerator::ReelDraws& draws) { return draws.bits != nullptr; });
    return m_lastOneRowAnswer;
}

SimulationGrid::OneRowKind SimulationGrid::oneRowGenerationKind(const SlotGrid& slotGrid) const {
    if (!m_isOneRowGenerationEnabled || m_emptySpacer->hasEmptySpaceAboveAndBelow() ||
        !m_tileGenerator->drawsOnlyOneRowTiles() || m_reels.size() != m_rowCountPerReel->size() ||
        slotGrid.getReelsCount() != static_cast<int>(m_reels.size())) {
        return OneRowKind::None;
    }
    for (size_t reel = 0; reel < m_reels.size(); ++reel) {
        if (slotGrid.getRowsCountForReel(static_cast<int>(reel)) != (*m_rowCountPerReel)[reel]) {
            return OneRowKind::None;
        }
    }
    return m_tileGenerator->drawsOnlyOneRowPlainTiles() ? OneRowKind::Plain : OneRowKind::Featured;
}

inline void SimulationGrid::refillWithEmptyTiles(SimulationTileColumn& column, size_t rows) const {
    column.clear();
    for (size_t row = 0; row < rows; ++row) {
        column.emplace_back(&m_tileGenerator->getEmptyTile(), 1, false);
    }
}

inline std::optional<SimulationTile>* SimulationGrid::windowLongSlots(size_t reel, size_t rows) {
    SimulationTileColumn& column = m_reels[reel];
    if (column.size() == rows) {
        if (std::optional<SimulationTile>* slots = column.frontSlots(rows)) {
            return slots;
        }
    }
    // Rebuilt too when its tiles wrap around the column's ring (after nudges and drops); a
    // cleared column starts at its first slot.
    refillWithEmptyTiles(column, rows);
    return column.frontSlots(rows);
}

namespace {

// Overwrites the plain tiles of a reel from `row` on, each drawn from its three outputs at
// `outputs` (advanced past them) and its index in the set noted, and returns the row of the
// first featured tile (its outputs not taken) or `rows`. Kept apart from the featured tiles'
// calls so that its few values stay in registers.
inline size_t overwritePlainRun(const TileGenerator::ReelDraws& draws, const uint32_t*& outputs,
                                std::optional<SimulationTile>* slots, const SlotTile** visible, uint8_t* indexes,
                                size_t row, size_t rows) {
    const uint32_t* next = outputs;
    // Read once: after the tile's byte stores the compiler would read them through `draws` again.
    const TileDrawEntry* const entries = draws.entries;
    const TileGenerator::OutputBitTable& bits = *draws.bits;
    for (; row < rows; ++row) {
        const TileDrawEntry& drawn = entries[TileGenerator::indexFromOutputBits(bits, next)];
        if (!drawn.isPlain) {
            break;
        }
        next += 3;  // the weighted draw's two and the single height's draw
        const SlotTile* tile = drawn.tile;
        slots[row]->resetDrawn(tile, drawn.isSplit);
        visible[row] = tile;
        indexes[row] = static_cast<uint8_t>(drawn.tileIndex);
    }
    outputs = next;
    return row;
}

// Notes the index of a featured tile's shown tile (a mystery tile shows its replacer), which may
// be no tile of the set.
inline bool noteTileIndex(const std::vector<SlotTile>& tileSet, const SlotTile* shown, uint8_t& index) {
    const uintptr_t offset = reinterpret_cast<uintptr_t>(shown) - reinterpret_cast<uintptr_t>(tileSet.data());
    if (offset >= tileSet.size() * sizeof(SlotTile)) {
        return false;
    }
    index = static_cast<uint8_t>(offset / sizeof(SlotTile));
    return true;
}

}  // namespace

void SimulationGrid::generateOneRowReels(SlotGrid& slotGrid) {
    // The draws of generateGrid for such tiles: the mystery replacer (none: plain tiles are no
    // mystery tiles), per tile the weighted draw and the height draw from a single height, then
    // one window offset per reel from a column exactly as long as the window (always 0).
    m_tileGenerator->reGenerateMysteryReplacingSlotTile();
    m_hasMegaPieces = false;
    const size_t reelCount = m_reels.size();
    const std::vector<TileGenerator::ReelDraws>& reelDraws = m_tileGenerator->getReelDraws();
    GAME_ASSERT(reelDraws.size() == reelCount, "The tile set was not loaded");
    // Two outputs per weighted draw, one per height and one per offset.
    const size_t places = m_slotGridPositions.size();
    const size_t outputCount = 3 * places + reelCount;
    const bool unchecked =
        RandomNumberGenerator::canDrawFromBlock() && outputCount <= random_detail::Mt19937::kStateSize;
    // Every output of the generation in one block, read in draw order: per tile two for the
    // weighted draw and one for the height, then one per reel.
    if (unchecked && m_outputBlock.size() < outputCount) {
        m_outputBlock.resize(outputCount);
    }
    const uint32_t* outputs =
        unchecked ? RandomNumberGenerator::takeOutputs(outputCount, m_outputBlock.data()) : nullptr;
    // Each drawn tile's index in the set, for the win evaluation, where every index fits a byte.
    const std::vector<SlotTile>* tileSet = m_tileGenerator->getCurrentTiles();
    const bool indexed = tileSet != nullptr && tileSet->size() <= 256;
    if (m_generatedTileIndexes.size() < places) {
        m_generatedTileIndexes.resize(places);
    }
    uint8_t* indexes = m_generatedTileIndexes.data();
    // Held in locals: the tile writes store bytes, after which members and the tables read
    // through `this` or the generator would be read again.
    const int* const rowCounts = m_rowCountPerReel->data();
    const TileGenerator::ReelDraws* const allDraws = reelDraws.data();
    for (size_t reel = 0; reel < reelCount; ++reel) {
        const size_t rows = static_cast<size_t>(rowCounts[reel]);
        std::optional<SimulationTile>* const slots = windowLongSlots(reel, rows);
        const TileGenerator::ReelDraws& draws = allDraws[reel];
        const SlotTile** const visible = slotGrid.getReelPlaces(static_cast<int>(reel));
        if (unchecked && draws.bits != nullptr) {
            // The usual reel: each tile from its three outputs through the reel's bit table.
            const TileDrawEntry* const entries = draws.entries;
            const TileGenerator::OutputBitTable& bits = *draws.bits;
            for (size_t row = 0; row < rows; ++row, outputs += 3) {
                const TileDrawEntry& drawn = entries[TileGenerator::indexFromOutputBits(bits, outputs)];
                // Read before the stores, which the compiler cannot tell from the entry.
                const SlotTile* const tile = drawn.tile;
                const bool split = drawn.isSplit;
                const auto tileIndex = static_cast<uint8_t>(drawn.tileIndex);
                slots[row]->resetDrawn(tile, split);
                visible[row] = tile;
                indexes[row] = tileIndex;
            }
        } else {
            for (size_t row = 0; row < rows; ++row) {
                const TileDrawEntry* drawn = nullptr;
                if (unchecked) {
                    drawn = &TileGenerator::drawEntryFromOutputs(draws, outputs);
                    outputs += 3;
                } else {
                    drawn = &TileGenerator::drawEntry(draws);
                    RandomNumberGenerator::getRandomInteger(0, 0);
                }
                slots[row]->resetDrawn(drawn->tile, drawn->isSplit);
                visible[row] = drawn->tile;
                indexes[row] = static_cast<uint8_t>(drawn->tileIndex);
            }
        }
        indexes += rows;
    }
    setOneRowWindowParameters();
    // The window offsets: with the block taken, they are its last outputs, already counted.
    if (!unchecked) {
        for (size_t reel = 0; reel < reelCount; ++reel) {
            RandomNumberGenerator::getRandomInteger(0, 0);
        }
    }
    m_generatedTileIndexesValid = indexed;
    // Plain tiles carry no property, and reset tiles keep none.
    m_windowHasNoProperties = true;
    m_generatedPropertyKinds = 0;
    m_propertyKindsKnown = true;
    setIdentityMapping();
}

void SimulationGrid::setOneRowWindowParameters() {
    // Every column is exactly as long as the window, its tiles one row tall, none below it.
    m_highestRowIndexInGrid = 1;
    m_maxBottomRowCount = 0;
    // Zeroed once: they stay so from spin to spin of such a mode until another generation, a
    // nudge or a normalisation writes them.
    if (m_windowOffsetsZero) {
        return;
    }
    const size_t reelCount = m_reels.size();
    m_topRowPerReel.assign(reelCount, 0);
    m_bottomRowCountPerReel.assign(reelCount, 0);
    m_windowOffsetsZero = true;
}

void SimulationGrid::setIdentityMapping() {
    if (!m_isMappingIdentity) {
        for (size_t place = 0; place < m_slotGridPositions.size(); ++place) {
            m_slotGridToSimulationGridPositions[place] = m_slotGridPositions[place];
        }
        m_isMappingIdentity = true;
    }
    m_identityMappedReels = ~uint64_t{0};
}

void SimulationGrid::generateOneRowFeatureReels(SlotGrid& slotGrid) {
    // generateGrid's draws: the mystery replacer; per tile the weighted draw, then the height
    // (plain tiles) or everything buildDrawnTile draws; then one window offset per reel from a
    // column exactly as long as the window (always 0). Tiles are overwritten in place.
    forgetWindowKinds();
    m_generatedTileIndexesValid = false;
    m_tileGenerator->reGenerateMysteryReplacingSlotTile();
    m_hasMegaPieces = false;
    const size_t reelCount = m_reels.size();
    const std::vector<TileGenerator::ReelDraws>& reelDraws = m_tileGenerator->getReelDraws();
    GAME_ASSERT(reelDraws.size() == reelCount, "The tile set was not loaded");
    const bool fromBlock = RandomNumberGenerator::canDrawFromBlock();
    // Most tiles are plain: three outputs each, read in place from the engine's state while what
    // the rest of the grid could take (every tile plain, and the offsets) comes before its refill.
    // The outputs read are handed back to the engine before a featured tile draws its own.
    size_t tilesLeft = m_slotGridPositions.size();
    InPlaceOutputs block;
    block.open(3 * tilesLeft + reelCount);
    // While the block is open its outputs are read through this pointer (null while closed),
    // handed to the block only when it closes: before a featured tile and at the end.
    const uint32_t* outputs = block.isOpen() ? block.cursor() : nullptr;
    // Each shown tile's index in the set, for the win evaluation: a featured tile shows a tile
    // of the set or leaves the indexes unused.
    const std::vector<SlotTile>* tileSet = m_tileGenerator->getCurrentTiles();
    const bool indexed = tileSet != nullptr && tileSet->size() <= 256;
    if (m_generatedTileIndexes.size() < tilesLeft) {
        m_generatedTileIndexes.resize(tilesLeft);
    }
    uint8_t* indexes = m_generatedTileIndexes.data();
    // Held in locals: the tile writes store bytes, after which members and the tables read
    // through `this` or the generator would be read again on every reel.
    const int* const rowCounts = m_rowCountPerReel->data();
    const TileGenerator::ReelDraws* const allDraws = reelDraws.data();
    FeaturedNotes notes{0, indexed};
    size_t reel = 0;
    size_t firstRow = 0;
    if (outputs != nullptr && m_lastOneRowAllBits) {
        // The usual case, every reel through its bit table from the open block: runs of plain
        // tiles, each featured tile drawn out of line, until the block cannot open again (the
        // loop below then goes on from that place).
        for (; reel < reelCount; ++reel) {
            const size_t rows = static_cast<size_t>(rowCounts[reel]);
            std::optional<SimulationTile>* const slots = windowLongSlots(reel, rows);
            const TileGenerator::ReelDraws& draws = allDraws[reel];
            const SlotTile** const visible = slotGrid.getReelPlaces(static_cast<int>(reel));
            size_t row = overwritePlainRun(draws, outputs, slots, visible, indexes, 0, rows);
            while (row < rows) {
                outputs = overwriteFeaturedTile(block, TileGenerator::drawEntryFromOutputBits(draws, outputs), outputs,
                                                *slots[row], visible[row], indexes[row],
                                                3 * (tilesLeft - row - 1) + reelCount, notes);
                ++row;
                if (outputs == nullptr) break;
                row = overwritePlainRun(draws, outputs, slots, visible, indexes, row, rows);
            }
            if (row < rows) {
                firstRow = row;
                break;
            }
            tilesLeft -= rows;
            indexes += rows;
            if (outputs == nullptr) {
                ++reel;
                break;
            }
        }
    }
    for (; reel < reelCount; ++reel, firstRow = 0) {
        const size_t rows = static_cast<size_t>(rowCounts[reel]);
        std::optional<SimulationTile>* slots = windowLongSlots(reel, rows);
        const TileGenerator::ReelDraws& draws = allDraws[reel];
        const bool withBits = draws.bits != nullptr && fromBlock;
        if (!withBits && outputs != nullptr) {
            block.advanceTo(outputs);
            block.close();
            outputs = nullptr;
        }
        const SlotTile** visible = slotGrid.getReelPlaces(static_cast<int>(reel));
        for (size_t row = firstRow; row < rows; ++row) {
            const TileDrawEntry* drawn = nullptr;
            if (outputs != nullptr) {
                row = overwritePlainRun(draws, outputs, slots, visible, indexes, row, rows);
                if (row == rows) break;
                outputs = overwriteFeaturedTile(block, TileGenerator::drawEntryFromOutputBits(draws, outputs), outputs,
                                                *slots[row], visible[row], indexes[row],
                                                3 * (tilesLeft - row - 1) + reelCount, notes);
                continue;
            }
            SimulationTile& tile = *slots[row];
            if (withBits && RandomNumberGenerator::canDrawUnchecked(3)) {
                drawn = &TileGenerator::drawEntryFromOutputBits(draws, RandomNumberGenerator::takeOutputsUnchecked(2));
                if (drawn->isPlain) {
                    RandomNumberGenerator::drawSingleValueUnchecked();
                }
            } else {
                uint32_t pair[2];
                drawn = withBits ? &TileGenerator::drawEntryFromOutputBits(draws, RandomNumberGenerator::takeOutputs(2, pair))
                                 : &TileGenerator::drawEntry(draws);
                if (drawn->isPlain) {
                    m_tileGenerator->drawHeight(*drawn);
                }
            }
            if (drawn->isPlain) {
                tile.resetDrawn(drawn->tile, drawn->isSplit);
                indexes[row] = static_cast<uint8_t>(drawn->tileIndex);
            } else {
                m_tileGenerator->overwriteWithDrawnTile(*drawn, tile);
                notes.kinds |= tile.getProperties().getTypeMask();
                notes.indexed = notes.indexed && noteTileIndex(*tileSet, tile.getTile(), indexes[row]);
            }
            visible[row] = tile.getTile();
        }
        tilesLeft -= rows;
        indexes += rows;
    }
    setOneRowWindowParameters();
    if (outputs != nullptr) {
        block.advanceTo(outputs + reelCount);  // the offsets: one output each
        block.close();
    } else {
        for (size_t reel = 0; reel < reelCount; ++reel) {
            RandomNumberGenerator::getRandomInteger(0, 0);
        }
    }
    m_generatedTileIndexesValid = notes.indexed;
    m_windowHasNoProperties = notes.kinds == 0;
    m_generatedPropertyKinds = notes.kinds;
    m_propertyKindsKnown = true;
    m_generatedTilesAllVisible = true;
    setIdentityMapping();
}

const uint32_t* SimulationGrid::overwriteFeaturedTile(InPlaceOutputs& block, const TileDrawEntry& drawn,
                                                      const uint32_t* outputs, SimulationTile& tile,
                                                      const SlotTile*& shown, uint8_t& index, size_t needed,
                                                      FeaturedNotes& notes) {
    block.advanceTo(outputs + 2);
    block.close();
    m_tileGenerator->overwriteWithDrawnTile(drawn, tile);
    notes.kinds |= tile.getProperties().getTypeMask();
    shown = tile.getTile();
    notes.indexed = notes.indexed && noteTileIndex(*m_tileGenerator->getCurrentTiles(), shown, index);
    return block.open(needed) ? block.cursor() : nullptr;
}

void SimulationGrid::clearReels() {
    forgetWindowKinds();
    m_highestRowIndexInGrid = -1;
    for (SimulationTileColumn& column : m_reels) {
        column.clear();
    }
}

void SimulationGrid::addSimulationTiles() {
    forgetWindowKinds();
    GAME_ASSERT(m_rowCountPerReel != nullptr, "SimulationGrid should be configured");
    const bool withEmptySpace = m_emptySpacer->hasEmptySpaceAboveAndBelow();
    const std::vector<TileGenerator::ReelDraws>& loadedDraws = m_tileGenerator->getReelDraws();
    const bool fromBlock = RandomNumberGenerator::canDrawFromBlock();
    for (size_t reel = 0; reel < m_reels.size(); ++reel) {
        // Mega tiles of earlier reels may have put pieces (and fillers) here already.
        const int tilesToAdd = (*m_rowCountPerReel)[reel] - static_cast<int>(m_reels[reel].size());
        if (withEmptySpace) {
            addSimulationTilesWithEmptySpaceAboveAndBelow(reel, tilesToAdd);
            continue;
        }
        if (tilesToAdd > 0) {
            // The reel's draws as the load worked them out, bit table included.
            TileGenerator::ReelDraws unloaded;
            if (reel >= loadedDraws.size()) unloaded = m_tileGenerator->reelDraws(static_cast<int>(reel));
            const TileGenerator::ReelDraws& draws = reel < loadedDraws.size() ? loadedDraws[reel] : unloaded;
            const bool withBits = draws.bits != nullptr && fromBlock;
            SimulationTileColumn& column = m_reels[reel];
            // A plain tile of a single height takes three outputs: while the reel's remaining
            // tiles' could all come before the engine's refill they are read in place from its
            // state, handed back in one step before any other tile draws through the engine.
            InPlaceOutputs block;
            if (withBits) block.open(3 * static_cast<size_t>(tilesToAdd));
            for (int i = 0; i < tilesToAdd; ++i) {
                if (block.isOpen()) {
                    const TileDrawEntry& drawn = TileGenerator::drawEntryFromOutputBits(draws, block.take(2));
                    if (drawn.isPlain && !drawn.isMega && drawn.heightCount == 1) {
                        block.take(1);  // the single height's draw
                        column.emplace_back(drawn.tile, drawn.firstHeight, drawn.isSplit);
                        continue;
                    }
                    block.close();
                    if (!drawn.isPlain || drawn.isMega) {
                        appendDrawnTile(static_cast<int>(reel), drawn);
                    } else {
                        column.emplace_back(drawn.tile, m_tileGenerator->drawHeight(drawn), drawn.isSplit);
                    }
                    block.open(3 * static_cast<size_t>(tilesToAdd - i - 1));
                    continue;
                }
                // The weighted draw and a single height's draw read straight from the engine's
                // outputs, while three are left before its refill.
                if (withBits && RandomNumberGenerator::canDrawUnchecked(3)) {
                    const TileDrawEntry& drawn =
                        TileGenerator::drawEntryFromOutputBits(draws, RandomNumberGenerator::takeOutputsUnchecked(2));
                    if (!drawn.isPlain || drawn.isMega) {
                        appendDrawnTile(static_cast<int>(reel), drawn);
                    } else if (drawn.heightCount == 1) {
                        RandomNumberGenerator::drawSingleValueUnchecked();
                        column.emplace_back(drawn.tile, drawn.firstHeight, drawn.isSplit);
                    } else {
                        column.emplace_back(drawn.tile, m_tileGenerator->drawHeight(drawn), drawn.isSplit);
                    }
                    continue;
                }
                // The same weighted draw from the same two outputs, read through the bit table.
                uint32_t pair[2];
                const TileDrawEntry& drawn =
                    withBits ? TileGenerator::drawEntryFromOutputBits(draws, RandomNumberGenerator::takeOutputs(2, pair))
                             : TileGenerator::drawEntry(draws);
                if (drawn.isPlain && !drawn.isMega) {
                    // The usual tile, built in place here: it carries nothing but its height.
                    column.emplace_back(drawn.tile, m_tileGenerator->drawHeight(drawn), drawn.isSplit);
                } else {
                    appendDrawnTile(static_cast<int>(reel), drawn);
                }
            }
            block.close();
        }
    }
}

void SimulationGrid::addSimulationTile(int reel) {
    GAME_ASSERT(!m_emptySpacer->hasEmptySpaceAboveAndBelow(), "Invalid addSimulationTile call");
    checkedReel(reel);
    appendDrawnTile(reel, m_tileGenerator->drawEntry(reel, false));
}

void SimulationGrid::appendDrawnTile(int reel, const TileDrawEntry& drawn) {
    if (drawn.isPlain && !drawn.isMega) {
        // Built in place: most tiles carry nothing but their height.
        m_reels[static_cast<size_t>(reel)].emplace_back(drawn.tile, m_tileGenerator->drawHeight(drawn), drawn.isSplit);
        return;
    }
    SimulationTile tile = m_tileGenerator->buildDrawnTile(drawn);
    const SlotTile* slotTile = tile.getTile();
    m_generatedPropertyKinds |= tile.getProperties().getTypeMask();
    if (!slotTile->extraFlags.megaExtraFlag) {
        m_reels[static_cast<size_t>(reel)].push_back(std::move(tile));
        return;
    }
    m_hasMegaPieces = true;
    TilePropertyPool& pool = m_tileGenerator->getPropertyPool();
    std::shared_ptr<MegaTileProperty> mega = pool.make<MegaTileProperty>(slotTile->extraFlags.megaExtraFlag->reelCount);
    tile.addProperty(mega);
    tile.addProperty(pool.make<PieceOfMegaTileProperty>(mega));
    MegaTileAdder(m_reels, reel, tile, *m_tileGenerator).addMegaSimulationTileToReel();
}

void SimulationGrid::addSimulationTilesWithEmptySpaceAboveAndBelow(size_t reel, int count) {
    GAME_ASSERT(m_emptySpacer->hasEmptySpaceAboveAndBelow(),
                "Invalid addSimulationTilesWithEmptySpaceAboveAndBelow call");
    m_collectsPropertyKinds = false;
    const int reelNumber = static_cast<int>(checkedReel(static_cast<int>(reel)));
    SimulationTileColumn& column = m_reels[reel];
    // The weighted draw read from its two outputs through the reel's bit table, as the reels
    // without spacing draw; the same tile as generateSimulationTile's search of the totals.
    const std::vector<TileGenerator::ReelDraws>& loadedDraws = m_tileGenerator->getReelDraws();
    const TileGenerator::ReelDraws* draws =
        RandomNumberGenerator::canDrawFromBlock() && reel < loadedDraws.size() && loadedDraws[reel].bits != nullptr
            ? &loadedDraws[reel]
            : nullptr;
    const SlotTile* emptyTile = &m_tileGenerator->getEmptyTile();
    const bool emptyTileIsSplit = emptyTile->extraFlags.stackedSingleExtraFlag != nullptr;
    for (int i = 0; i < count; ++i) {
        // Asked for every tile: its random bit is part of the draw sequence even when unused.
        const bool isFirstTileEmpty = m_emptySpacer->isFirstSimulationTileOfReelEmpty(reelNumber);
        const bool drawTile = column.empty() ? !isFirstTileEmpty : column.back().getTile()->isEmptyTile;
        if (!drawTile) {
            // Built in place: what generateEmptySimulationTile returns.
            column.emplace_back(emptyTile, 1, emptyTileIsSplit);
            continue;
        }
        if (draws == nullptr) {
            column.push_back(m_tileGenerator->generateSimulationTile(reelNumber, false));
            continue;
        }
        uint32_t pair[2];
        const TileDrawEntry& drawn =
            TileGenerator::drawEntryFromOutputBits(*draws, RandomNumberGenerator::takeOutputs(2, pair));
        if (drawn.isPlain) {
            // buildDrawnTile's plain tile, built in place.
            column.emplace_back(drawn.tile, m_tileGenerator->drawHeight(drawn), drawn.isSplit);
        } else {
            column.push_back(m_tileGenerator->buildDrawnTile(drawn));
        }
    }
}

int SimulationGrid::getRowCount(const SimulationTileColumn& column) {
    int rows = 0;
    for (const SimulationTile& tile : column) {
        rows += tile.getHeight();
    }
    return rows;
}

void SimulationGrid::updateSimulationGridParameters(SlotGrid* slotGrid) {
    GAME_ASSERT(m_reels.size() == m_rowCountPerReel->size(), "Reel Number the same for slotGrid");
    const size_t reelCount = m_reels.size();
    m_windowOffsetsZero = false;
    m_topRowPerReel.resize(reelCount);
    m_bottomRowCountPerReel.resize(reelCount);
    // 1, not 0: normalisation then always leaves at least one hidden row above every reel.
    m_highestRowIndexInGrid = 1;
    m_maxBottomRowCount = 0;
    for (size_t reel = 0; reel < reelCount; ++reel) {
        const int generatedTilesRowCount = getRowCount(m_reels[reel]);
        const int rowCount = (*m_rowCountPerReel)[reel];
        GAME_ASSERT(generatedTilesRowCount >= rowCount,
                    "Generated reel size should not be less than the simulation reel size");
        // Only a mega tile drawn in this generation puts pieces on the reels.
        const int offset = m_hasMegaPieces && isPieceOfMegaTileFoundOnReel(static_cast<int>(reel))
                               ? 0
                               : RandomNumberGenerator::getRandomInteger(0, generatedTilesRowCount - rowCount);
        m_topRowPerReel[reel] = offset;
        m_highestRowIndexInGrid = std::max(m_highestRowIndexInGrid, offset);
        m_bottomRowCountPerReel[reel] = generatedTilesRowCount - rowCount - offset;
        m_maxBottomRowCount = std::max(m_maxBottomRowCount, m_bottomRowCountPerReel[reel]);
    }
    createSlotGridPositionToSimulationGridPositionMapping(slotGrid);
}

void SimulationGrid::createSlotGridPositionToSimulationGridPositionMapping(SlotGrid* slotGrid) {
    m_isMappingIdentity = false;
    m_identityMappedReels = 0;
    for (size_t reelIndex = 0; reelIndex < m_reels.size(); ++reelIndex) {
        const SimulationTileColumn& column = m_reels[reelIndex];
        const size_t start = m_mappingStartPerReel[reelIndex];
        const int visible = static_cast<int>(m_mappingStartPerReel[reelIndex + 1] - start);
        const int offset = m_topRowPerReel[reelIndex];
        const SlotTile** places = slotGrid != nullptr ? slotGrid->getReelPlaces(static_cast<int>(reelIndex)) : nullptr;
        if (offset == 0 && column.size() >= static_cast<size_t>(visible)) {
            int row = 0;
            for (; row < visible && column[static_cast<size_t>(row)].getHeight() == 1; ++row) {
                TilePosition& mapped = m_slotGridToSimulationGridPositions[start + static_cast<size_t>(row)];
                mapped.reel = static_cast<int>(reelIndex);
                mapped.row = row;
                if (places != nullptr) places[row] = column[static_cast<size_t>(row)].getTile();
            }
            if (row == visible) {
                continue;
            }
        }
        const int end = offset + visible;
        int rowCounter = 0;
        for (size_t rowIndexInSimulationGrid = 0; rowIndexInSimulationGrid < column.size() && rowCounter < end;
             ++rowIndexInSimulationGrid) {
            const int height = column[rowIndexInSimulationGrid].getHeight();
            const int from = std::max(rowCounter, offset);
            const int to = std::min(rowCounter + height, end);
            for (int row = from; row < to; ++row) {
                TilePosition& mapped = m_slotGridToSimulationGridPositions[start + static_cast<size_t>(row - offset)];
                mapped.reel = static_cast<int>(reelIndex);
                mapped.row = static_cast<int>(rowIndexInSimulationGrid);
                if (places != nullptr) places[row - offset] = column[rowIndexInSimulationGrid].getTile();
            }
            rowCounter += height;
        }
        GAME_ASSERT(rowCounter >= offset + visible,
                    "Generated reel size should not be less than the simulation reel size");
    }
}

void SimulationGrid::extractSlotGrid(SlotGrid& slotGrid) const {
    getHighestRowIndexInGrid();
    // Walks the columns rather than the mapping: after a pop and drop the mapping is stale on
    // purpose, while the visible window is the stacked rows from the offset on.
    GAME_ASSERT(slotGrid.getReelsCount() >= static_cast<int>(m_reels.size()), "Reel Index out of range");
    for (size_t reel = 0; reel < m_reels.size(); ++reel) {
        const SimulationTileColumn& column = m_reels[reel];
        const int visible = (*m_rowCountPerReel)[reel];
        const int offset = m_topRowPerReel[reel];
        // The reel's places checked once, then written directly.
        GAME_ASSERT(slotGrid.getRowsCountForReel(static_cast<int>(reel)) >= visible, "Row Index out of range");
        const SlotTile** places = slotGrid.getReelPlaces(static_cast<int>(reel));
        if (offset >= 0 && column.size() >= static_cast<size_t>(offset + visible)) {
            // The usual reel: one-row tiles from the top (a nudged one shows them from its
            // offset on), tile offset + i on place i.
            int index = 0;
            while (index < offset && column[static_cast<size_t>(index)].getHeight() == 1) {
                ++index;
            }
            int row = 0;
            if (index == offset) {
                for (; row < visible; ++row) {
                    const SimulationTile& tile = column[static_cast<size_t>(offset + row)];
                    if (tile.getHeight() != 1) {
                        break;
                    }
                    places[row] = tile.getTile();
                }
            }
            if (row == visible) {
                continue;
            }
        }
        const int end = offset + visible;
        int rowCounter = 0;
        for (size_t index = 0; index < column.size() && rowCounter < end; ++index) {
            const SimulationTile& tile = column[index];
            const int height = tile.getHeight();
            // The tile covers stacked rows [rowCounter, rowCounter + height); the window shows
            // [offset, end).
            const int from = std::max(rowCounter, offset);
            const int to = std::min(rowCounter + height, end);
            for (int row = from; row < to; ++row) {
                places[row - offset] = tile.getTile();
            }
            rowCounter += height;
        }
        GAME_ASSERT(rowCounter >= offset + visible,
                    "Generated reel size should not be less than the simulation reel size");
    }
}

bool SimulationGrid::hasSameRows(const SlotGrid& slotGrid) const {
    if (slotGrid.getReelsCount() != static_cast<int>(m_reels.size())) {
        return false;
    }
    for (size_t reel = 0; reel < m_reels.size(); ++reel) {
        const size_t rows = m_mappingStartPerReel[reel + 1] - m_mappingStartPerReel[reel];
        if (static_cast<size_t>(slotGrid.getRowsCountForReel(static_cast<int>(reel))) != rows) {
            return false;
        }
    }
    return true;
}

int SimulationGrid::getSimulationTilesCount(int reelNumber) const {
    return static_cast<int>(m_reels[checkedReel(reelNumber)].size());
}

const SimulationTile& SimulationGrid::getSimulationTile(const TilePosition& position) const {
    const int reelIndex = position.reel;
    const int rowIndex = position.row;
    GAME_ASSERT(reelIndex >= 0, "Reel Index can't be negative");
    GAME_ASSERT(reelIndex < static_cast<int>(m_reels.size()), "Reel Index out of range");
    GAME_ASSERT(rowIndex >= 0, "Row can't be negative");
    GAME_ASSERT(rowIndex < static_cast<int>(m_reels[static_cast<size_t>(reelIndex)].size()), "Row Index out of range");
    return m_reels[static_cast<size_t>(reelIndex)][static_cast<size_t>(rowIndex)];
}

SimulationTile& SimulationGrid::getSimulationTileReference(const TilePosition& position) {
    forgetWindowKinds();
    return const_cast<SimulationTile&>(static_cast<const SimulationGrid&>(*this).getSimulationTile(position));
}

const TilePosition& SimulationGrid::getSimulationGridPositionFromSlotGridPosition(
    const TilePosition& slotPosition) const {
    return m_slotGridToSimulationGridPositions[m_mappingStartPerReel[static_cast<size_t>(slotPosition.reel)] +
                                               static_cast<size_t>(slotPosition.row)];
}

const SimulationTile& SimulationGrid::getSimulationTileBySlotGridPosition(const TilePosition& slotPosition) const {
    const TilePosition& position = getSimulationGridPositionFromSlotGridPosition(slotPosition);
    return m_reels[static_cast<size_t>(position.reel)][static_cast<size_t>(position.row)];
}

SimulationTile& SimulationGrid::getCoveringTile(const TilePosition& slotPosition) {
    forgetWindowKinds();
    return const_cast<SimulationTile&>(getSimulationTileBySlotGridPosition(slotPosition));
}

int SimulationGrid::getHighestRowIndexInGrid() const {
    GAME_ASSERT(m_highestRowIndexInGrid != -1, "m_topRow is not initialised");
    return m_highestRowIndexInGrid;
}

bool SimulationGrid::isPieceOfMegaTileFoundOnReel(int reelIndex) const {
    GAME_ASSERT(static_cast<size_t>(reelIndex) < m_reels.size(), "reelIndex < m_reels.size()");
    for (const SimulationTile& tile : m_reels[static_cast<size_t>(reelIndex)]) {
        if (tile.hasProperty(TileProperty::Type::PieceOfMega)) {
            return true;
        }
    }
    return false;
}

std::vector<std::vector<std::reference_wrapper<const SimulationTile>>>
SimulationGrid::generateStackedExtendedSimulationGrid(int reelCount) const {
    GAME_ASSERT(reelCount >= 0 && static_cast<size_t>(reelCount) <= m_reels.size(), "Reel Number out of range");
    std::vector<std::vector<std::reference_wrapper<const SimulationTile>>> stacked(static_cast<size_t>(reelCount));
    for (size_t reel = 0; reel < stacked.size(); ++reel) {
        for (const SimulationTile& tile : m_reels[reel]) {
            for (int row = 0; row < tile.getHeight(); ++row) {
                stacked[reel].emplace_back(tile);
            }
        }
    }
    return stacked;
}

void SimulationGrid::normaliseGrid() {
    forgetWindowKinds();
    m_windowOffsetsZero = false;
    const int highestRowIndex = getHighestRowIndexInGrid();
    for (size_t reel = 0; reel < m_reels.size(); ++reel) {
        SimulationTileColumn& column = m_reels[reel];
        GAME_ASSERT(!column.empty(), "Rell should not be empthy");
        const int reelIndex = static_cast<int>(reel);
        while (m_topRowPerReel[reel] < highestRowIndex) {
            SimulationTile filler = getNormalizationTile(column.front(), reelIndex);
            m_topRowPerReel[reel] += filler.getHeight();
            column.push_front(std::move(filler));
        }
        while (m_bottomRowCountPerReel[reel] < m_maxBottomRowCount) {
            SimulationTile filler = getNormalizationTile(column.back(), reelIndex);
            m_bottomRowCountPerReel[reel] += filler.getHeight();
            column.push_back(std::move(filler));
        }
        m_topRowPerReel[reel] = highestRowIndex;
        m_bottomRowCountPerReel[reel] = m_maxBottomRowCount;
    }
    createSlotGridPositionToSimulationGridPositionMapping();
}

SimulationTile SimulationGrid::getNormalizationTile(const SimulationTile& neighbour, int reel) const {
    if (neighbour.getTile()->isEmptyTile || !m_emptySpacer->hasEmptySpaceAboveAndBelow()) {
        return m_tileGenerator->generateShortSimulationTile(reel, false);
    }
    return m_tileGenerator->generateEmptySimulationTile();
}

void SimulationGrid::nudge(const std::vector<ReelNudgeDirection>& nudgeDirectionsForReels) {
    forgetWindowKinds();
    m_windowOffsetsZero = false;
    GAME_ASSERT(nudgeDirectionsForReels.size() == m_reels.size(), "Invalid nudgeDirectionsForReels size");
    for (size_t reel = 0; reel < m_reels.size(); ++reel) {
        switch (nudgeDirectionsForReels[reel]) {
            case ReelNudgeDirection::Up:
                addSimulationTileForNudging(static_cast<int>(reel), true);
                m_topRowPerReel[reel] += 1;
                m_highestRowIndexInGrid = std::max(m_highestRowIndexInGrid, m_topRowPerReel[reel]);
                break;
            case ReelNudgeDirection::Down:
                addSimulationTileForNudging(static_cast<int>(reel), false);
                m_bottomRowCountPerReel[reel] += 1;
                m_maxBottomRowCount = std::max(m_maxBottomRowCount, m_bottomRowCountPerReel[reel]);
                break;
            default:
                break;
        }
    }
}

void SimulationGrid::addSimulationTileForNudging(int reel, bool atBottom) {
    forgetWindowKinds();
    GAME_ASSERT(m_emptySpacer->hasEmptySpaceAboveAndBelow(), "Invalid addSimulationTileForNudging call");
    SimulationTileColumn& column = m_reels[checkedReel(reel)];
    GAME_ASSERT(!column.empty(), "Rell should not be empthy");
    const SimulationTile& neighbour = atBottom ? column.back() : column.front();
    if (!neighbour.getTile()->isEmptyTile) {
        // An empty place, built in its slot: what generateEmptySimulationTile returns.
        const SlotTile* emptyTile = &m_tileGenerator->getEmptyTile();
        const bool split = emptyTile->extraFlags.stackedSingleExtraFlag != nullptr;
        if (atBottom) {
            column.emplace_back(emptyTile, 1, split);
        } else {
            column.emplace_front(emptyTile, 1, split);
        }
        return;
    }
    SimulationTile tile = m_tileGenerator->generateShortSimulationTile(reel, false);
    if (atBottom) {
        column.push_back(std::move(tile));
    } else {
        column.push_front(std::move(tile));
    }
}

void SimulationGrid::popAndDropTiles(const std::set<TilePosition, CompareByTileRowThenReel>& positions) {
    forgetWindowKinds();
    // Top rows first: a later position on the same reel is still covered by its mapped index,
    // because only tiles above a removed one move.
    for (const TilePosition& position : positions) {
        dropReel(position);
        replaceReelTopTileWithNewTile(position);
    }
}

void SimulationGrid::dropReel(const TilePosition& slotPosition) {
    forgetWindowKinds();
    const TilePosition& mapped = getSimulationGridPositionFromSlotGridPosition(slotPosition);
    SimulationTileColumn& column = m_reels[checkedReel(slotPosition.reel)];
    for (size_t index = static_cast<size_t>(mapped.row); index >= 1; --index) {
        column[index] = column[index - 1];
    }
}

void SimulationGrid::replaceReelTopTileWithNewTile(const TilePosition& slotPosition) {
    forgetWindowKinds();
    SimulationTileColumn& column = m_reels[checkedReel(slotPosition.reel)];
    GAME_ASSERT(!column.empty(), "Rell should not be empthy");
    column.front() = m_tileGenerator->generateSimulationTile(slotPosition.reel, false);
}

void SimulationGrid::replaceSimulationTile(const TilePosition& slotPosition, const SimulationTile& simulationTile) {
    getCoveringTile(slotPosition) = simulationTile;
}

void SimulationGrid::rigBasedOnSlotTile(const TilePosition& slotPosition, const SlotTile* slotTile) {
    SimulationTile tile = m_tileGenerator->generateSimulationTileFromSlotTile(slotTile);
    tile.addProperty(m_tileGenerator->getPropertyPool().make<BlankTileProperty>());
    getCoveringTile(slotPosition) = std::move(tile);
}

void SimulationGrid::addExpandedPropertiesForExpandedTiles(const std::vector<ExpandedTile>& expandedTiles) {
    TilePropertyPool& pool = m_tileGenerator->getPropertyPool();
    for (const ExpandedTile& expandedTile : expandedTiles) {
        const int reel = expandedTile.getPosition().reel;
        const auto mark = [&](int row) {
            getCoveringTile(TilePosition(reel, row))
                .addProperty(pool.make<ExpandedTileProperty>(expandedTile.getTile()));
        };
        for (int row : expandedTile.getRows()) {
            mark(row);
        }
        mark(expandedTile.getPosition().row);
    }
}

void SimulationGrid::removeReplacedByMysteryAndReplacedByTransformProperties() {
    for (size_t reel = 0; reel < m_reels.size(); ++reel) {
        const int rows = static_cast<int>(m_mappingStartPerReel[reel + 1] - m_mappingStartPerReel[reel]);
        for (int row = 0; row < rows; ++row) {
            SimulationTile& tile = getCoveringTile(TilePosition(static_cast<int>(reel), row));
            tile.removeProperty(TileProperty::Type::ReplacedByMystery);
            tile.removeProperty(TileProperty::Type::ReplacedByTransformProperty);
            tile.removeProperty(TileProperty::Type::ReplacedByTransformerTile);
        }
    }
}

void SimulationGrid::iterateOverReelWith(const TileVisitor& visitor, int reel) const {
    if (!visitor) {
        throw std::bad_function_call();
    }
    visitReel(reel, visitor);
}

void SimulationGrid::iterateWith(const TileVisitor& visitor) const {
    if (!visitor) {
        throw std::bad_function_call();
    }
    visitAll(visitor);
}

int SimulationGrid::getTopRowForReel(int reel) const { return m_topRowPerReel[checkedReel(reel)]; }

int SimulationGrid::getBottomRowCountForReel(int reel) const { return m_bottomRowCountPerReel[checkedReel(reel)]; }

const SimulationTileColumn& SimulationGrid::getReel(int reel) const { return m_reels[checkedReel(reel)]; }
