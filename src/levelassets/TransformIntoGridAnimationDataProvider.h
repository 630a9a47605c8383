#pragma once

#include <memory>
#include <vector>

#include "levelassets/ITransformAnimationDataProvider.h"

// Projectiles that all start at one point, a start node of the grid scene or else the top centre
// of the visible area, one for each tile to transform, in the order given. Each is made hidden
// on the layer and turned along its flight line.
class TransformIntoGridAnimationDataProvider : public ITransformAnimationDataProvider {
public:
    // `projectileStartNode` may be null.
    TransformIntoGridAnimationDataProvider(engine::Node* transformAnimationLayer, float animationScale,
                                           const TilePositionProvider& tilePositionProvider,
                                           std::shared_ptr<TransformIntoGridAnimationData> transformIntoGridAnimationData,
                                           const std::vector<TilePosition>& tilePositions,
                                           const engine::Node* projectileStartNode);

    TilePositionToProjectileNodeContainer getTilePositionToProjectileNodeContainer() const override;

    void initTilePositionToProjectileNodeContainer(const std::vector<TilePosition>& tilePositions);
    // Never null: a projectile scene that does not load stops.
    engine::Node* createProjectile() const;
    engine::Vec2 getProjectileStartPosition() const;

private:
    const engine::Node* m_projectileStartNode;
};
