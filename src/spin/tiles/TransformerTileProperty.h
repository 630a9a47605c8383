/*
 * Carries five plain values that are set together and then only read; with no setters, changing
 * them means assigning a whole object, as the property pool does on reuse.
 */
#pragma once

#include "spin/tiles/TileProperty.h"

// A transformer tile that activated in this spin, with the values of its transformer flag.
class TransformerTileProperty final : public TileProperty {
public:
    // Also the slot in a tile's container: value 8 is bit 8 of the presence mask (256), so a
    // second transformer mark on a tile replaces the first.
    static constexpr Type kType = Type::Transformer;

    TransformerTileProperty(int transformerTileId, int tileTransformationProbability, int transformToTileId,
                            bool isWinDependent, bool affectsNeighborsOnly);

    std::shared_ptr<TileProperty> clone() const override;

    int getTransformerTileId() const { return m_transformerTileId; }
    int getTileTransformationProbability() const { return m_tileTransformationProbability; }
    int getTransformToTileId() const { return m_transformToTileId; }
    bool isWinDependent() const { return m_isWinDependent; }
    bool affectsNeighborsOnly() const { return m_affectsNeighborsOnly; }

private:
    int m_transformerTileId;
    int m_tileTransformationProbability;
    int m_transformToTileId;
    bool m_isWinDependent;
    bool m_affectsNeighborsOnly;
};
