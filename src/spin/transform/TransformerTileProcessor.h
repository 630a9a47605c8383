#pragma once

#include <map>
#include <memory>
#include <vector>

#include "spin/TilePosition.h"
#include "spin/transform/TransformationDataByTransformerTile.h"

class SimulationGrid;
class TransformEligibleTilePositionProvider;
class TransformerTileProperty;
struct WinData;

// Transformer tiles of one symbol share one entry, keyed by the first property met.
struct CompareByTileId {
    bool operator()(const std::shared_ptr<TransformerTileProperty>& lhs,
                    const std::shared_ptr<TransformerTileProperty>& rhs) const;
};

// The transformer positions of a spin's grid, by transformer symbol.
using TransformerTileData =
    std::map<std::shared_ptr<TransformerTileProperty>, std::vector<TilePosition>, CompareByTileId>;

// Finds the activated transformer tiles of a spin and works out which positions each may turn:
// every eligible position, or only those next to a transformer; a win-dependent transformer
// acts only from positions that are part of a win. A game mode holds at most one transformer
// symbol, so there is at most one entry.
class TransformerTileProcessor {
public:
    TransformerTileProcessor(const SimulationGrid& simulationGrid,
                             const TransformEligibleTilePositionProvider& eligibleTilePositionProvider);

    void detectTransformerTiles();
    // What detecting finds on a grid without transformer tiles. Inline: asked on every spin of a
    // mode without transformer tiles, where there is nothing to clear.
    void clearTransformerTiles() {
        if (!m_transformerTileData.empty()) keepSpareEntry();
    }
    const TransformerTileData& getTransformerTileData() const { return m_transformerTileData; }
    bool hasAnyWinDependentTile() const;
    bool hasAnyTransformerTileInWin(const std::vector<WinData>& wins) const;
    bool isPositionInWin(const TilePosition& position, const std::vector<WinData>& wins) const;

    // One record per entry: the positions to try, in order, each with its transformer.
    std::vector<TransformationDataByTransformerTile> getTransformationData(const std::vector<WinData>& wins) const;
    // The same records written into `data`, which keeps their lists' room for the next spin.
    void collectTransformationData(const std::vector<WinData>& wins,
                                   std::vector<TransformationDataByTransformerTile>& data) const;
    TransformationDataByTransformerTile getTransformerAffectedPositions(
        const std::vector<WinData>& wins, const TransformerTileProperty& property,
        const std::vector<TilePosition>& transformerTilePositions) const;
    std::vector<TilePosition> getTransformerTilePositionsInWin(
        const std::vector<TilePosition>& transformerTilePositions, const std::vector<WinData>& wins) const;
    // Eligible positions from the last to the first, each with the first transformer (in
    // order) at most one reel and one row away; positions without one are dropped.
    std::vector<TransformationPositionData> getTransformerNeighborTilePositions(
        const std::vector<TilePosition>& eligiblePositions,
        const std::vector<TilePosition>& transformerPositions) const;
    // Eligible positions from the last to the first, handed to the transformers in turn.
    std::vector<TransformationPositionData> getAllTransformerAffectedPositions(
        const std::vector<TilePosition>& eligiblePositions,
        const std::vector<TilePosition>& transformerPositions) const;

private:
    // Empties the entries, the last one kept as the spare.
    void keepSpareEntry();
    void fillTransformerAffectedPositions(const std::vector<WinData>& wins, const TransformerTileProperty& property,
                                          const std::vector<TilePosition>& transformerTilePositions,
                                          TransformationDataByTransformerTile& data) const;
    static void appendTransformerNeighborTilePositions(const std::vector<TilePosition>& eligiblePositions,
                                                       const std::vector<TilePosition>& transformerPositions,
                                                       std::vector<TransformationPositionData>& affected);
    static void appendAllTransformerAffectedPositions(const std::vector<TilePosition>& eligiblePositions,
                                                      const std::vector<TilePosition>& transformerPositions,
                                                      std::vector<TransformationPositionData>& affected);

    const SimulationGrid* m_simulationGrid;
    const TransformEligibleTilePositionProvider* m_eligibleTilePositionProvider;
    TransformerTileData m_transformerTileData;
    // An emptied entry (no key, an empty list with its room), reused by the next entry made. A
    // copy starts without one: it is room, not state.
    struct SpareEntry {
        TransformerTileData::node_type node;
        SpareEntry() = default;
        SpareEntry(const SpareEntry&) {}
        SpareEntry(SpareEntry&&) = default;
        SpareEntry& operator=(const SpareEntry&) { return *this; }
        SpareEntry& operator=(SpareEntry&&) = default;
        ~SpareEntry() = default;
    };
    SpareEntry m_spareEntry;
    // Scratch for the eligible positions of one transformer, reused from spin to spin.
    mutable std::vector<TilePosition> m_eligiblePositions;
};
