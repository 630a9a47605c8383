#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "spin/TilePosition.h"

class TilePositionProvider;
struct TransformIntoGridAnimationData;

// What the two kinds of transform projectiles share: the layer they live on, their scale, the
// grid's tile positions and the level's projectile record, checked once here, and the projectile
// list (target tile, projectile) that each kind fills in its constructor.
class ITransformAnimationDataProvider {
public:
    using TilePositionToProjectileNodeContainer = std::vector<std::pair<TilePosition, engine::RefPtr<engine::Node>>>;

    // The value that turns radians into degrees.
    static constexpr float kDegreesPerRadian = 57.29578f;

    ITransformAnimationDataProvider(engine::Node* transformAnimationLayer, float animationScale,
                                    const TilePositionProvider& tilePositionProvider,
                                    std::shared_ptr<TransformIntoGridAnimationData> transformerTileIntoGridAnimationData);
    virtual ~ITransformAnimationDataProvider() = default;
    ITransformAnimationDataProvider(const ITransformAnimationDataProvider&) = delete;
    ITransformAnimationDataProvider& operator=(const ITransformAnimationDataProvider&) = delete;

    // A copy of the list, in the order the projectiles fly.
    virtual TilePositionToProjectileNodeContainer getTilePositionToProjectileNodeContainer() const = 0;

    // Degrees that turn a projectile at its place to point at the tile: 0 from straight above,
    // 90 from the right, -90 from the left.
    float getProjectileRotation(const engine::Node* projectileNode, const TilePosition& tilePosition) const;
    std::string getProjectileCsbName() const;
    float getDuration() const;
    float getInterval() const;
    // Only an interval of exactly 0 flies every projectile at once.
    bool isParallel() const;
    std::string getSoundName() const;

protected:
    TilePositionToProjectileNodeContainer m_tilePositionToProjectileNodeContainer;
    engine::Node* m_transformAnimationLayer;
    float m_animationScale;
    const TilePositionProvider& m_tilePositionProvider;
    std::shared_ptr<TransformIntoGridAnimationData> m_transformerTileIntoGridAnimationData;
};
