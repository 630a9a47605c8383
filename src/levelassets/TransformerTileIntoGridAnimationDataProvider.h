#pragma once

#include <memory>
#include <vector>

#include "levelassets/ITransformAnimationDataProvider.h"
#include "spin/transform/TransformationPositionData.h"

// Projectiles that start on the transformer tile behind each transformation, at the record's
// point relative to that tile ((0, 0) its position, (1, 1) half a tile right and up), and fly to
// the tile it transforms. The record must be a TransformerTileIntoGridAnimationData.
class TransformerTileIntoGridAnimationDataProvider : public ITransformAnimationDataProvider {
public:
    TransformerTileIntoGridAnimationDataProvider(
        engine::Node* transformAnimationLayer, float animationScale, const TilePositionProvider& tilePositionProvider,
        std::shared_ptr<TransformIntoGridAnimationData> transformerTileIntoGridAnimationData,
        const std::vector<TransformationPositionData>& transformationPositions);

    TilePositionToProjectileNodeContainer getTilePositionToProjectileNodeContainer() const override;

    void initTilePositionToProjectileNodeContainer(const std::vector<TransformationPositionData>& transformationPositions);
    engine::Node* createProjectile(const TilePosition& transformerPosition) const;
    engine::Vec2 getProjectileStartPosition(const TilePosition& transformerPosition) const;
};
