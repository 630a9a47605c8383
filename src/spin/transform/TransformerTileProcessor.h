#pragma once

#include <memory>
#include <vector>

#include "spin/TilePosition.h"
#include "spin/transform/TransformationDataByTransformerTile.h"

class SimulationGrid;
class TransformEligibleTilePositionProvider;
class TransformerTileProperty;
struct WinData;

// The transformer positions of a spin's grid, by transformer symbol: one entry per symbol, keyed
// by the first property met, in ascending symbol order. Emptying keeps the entries' lists and
// their room for the next spin, so a spin with transformers allocates nothing once the lists have
// grown.
class TransformerTileData {
public:
    using Entry = std::pair<std::shared_ptr<TransformerTileProperty>, std::vector<TilePosition>>;

    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }
    const Entry* begin() const { return m_entries.data(); }
    const Entry* end() const { return m_entries.data() + m_size; }

    // The list of the property's symbol, made (empty, in its place by symbol) on the first ask.
    std::vector<TilePosition>& positionsFor(const TransformerTileProperty& property,
                                            const std::shared_ptr<TransformerTileProperty>& shared);
    // Lets go of every key at once; the lists keep their room.
    void clear();

private:
    // The first m_size entries are live; the rest are spare room with no key and empty lists.
    std::vector<Entry> m_entries;
    size_t m_size = 0;
};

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
        if (!m_transformerTileData.empty()) m_transformerTileData.clear();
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
    // Scratch for the eligible positions of one transformer, reused from spin to spin.
    mutable std::vector<TilePosition> m_eligiblePositions;
};
