/*
 * Stores the values of an activated transformer exactly as passed, without range checks.
 */
#include "spin/tiles/TransformerTileProperty.h"

TransformerTileProperty::TransformerTileProperty(int transformerTileId, int tileTransformationProbability,
                                                 int transformToTileId, bool isWinDependent, bool affectsNeighborsOnly)
    : TileProperty(kType),
      m_transformerTileId(transformerTileId),
      m_tileTransformationProbability(tileTransformationProbability),
      m_transformToTileId(transformToTileId),
      m_isWinDependent(isWinDependent),
      m_affectsNeighborsOnly(affectsNeighborsOnly) {}

std::shared_ptr<TileProperty> TransformerTileProperty::clone() const {
    // Allocates on each call; TilePropertyPool::clone copies the same values but can reuse an
    // object it already holds.
    return std::make_shared<TransformerTileProperty>(*this);
}
