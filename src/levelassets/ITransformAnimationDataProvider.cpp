/*
 * Gives the projectile code its shared answers: most getters read the level's projectile record
 * afresh on each call, while the rotation is worked out from world positions. The tile position
 * provider is held by reference, so it must outlive this object.
 */
#include "levelassets/ITransformAnimationDataProvider.h"

#include <cmath>
#include <limits>

#include "engine/base/Assert.h"
#include "gamescene/TilePositionProvider.h"
#include "levelassets/TransformIntoGridAnimationData.h"

ITransformAnimationDataProvider::ITransformAnimationDataProvider(
    engine::Node* transformAnimationLayer, float animationScale, const TilePositionProvider& tilePositionProvider,
    std::shared_ptr<TransformIntoGridAnimationData> transformerTileIntoGridAnimationData)
    : m_transformAnimationLayer(transformAnimationLayer),
      m_animationScale(animationScale),
      m_tilePositionProvider(tilePositionProvider),
      m_transformerTileIntoGridAnimationData(std::move(transformerTileIntoGridAnimationData)) {
    GAME_ASSERT(m_transformAnimationLayer != nullptr, "m_transformAnimationLayer != nullptr");
    GAME_ASSERT(m_animationScale > 0.0f, "m_animationScale > 0.0f");
    // Tests the member, not the parameter, which the move in the initialiser list has left empty.
    GAME_ASSERT(m_transformerTileIntoGridAnimationData != nullptr,
                "m_transformerTileIntoGridAnimationData != nullptr");
}

float ITransformAnimationDataProvider::getProjectileRotation(const engine::Node* projectileNode,
                                                             const TilePosition& tilePosition) const {
    const engine::Vec2 from = projectileNode->toWorldSpace(engine::Vec2());
    // Both points must be in world space for their difference to mean anything. A projectile at
    // (300, 500) and a tile at (200, 400) give atan2(100, 100), which is 45 degrees.
    const engine::Vec2 to = m_tilePositionProvider.getTileGlobalPosition(tilePosition);
    // The signed angle from (dx, dy) to straight up.
    const float radians = std::atan2(from.x - to.x, from.y - to.y);
    // Angles too small to matter, negative zero included, become a plain 0. Coinciding points also
    // end here, as atan2(0, 0) is 0.
    if (std::fabs(radians) < std::numeric_limits<float>::epsilon()) {
        return 0.0f;
    }
    return radians * kDegreesPerRadian;
}

std::string ITransformAnimationDataProvider::getProjectileCsbName() const {
    // The record holds the name without its extension, so "Comet" becomes "Comet.csb".
    return m_transformerTileIntoGridAnimationData->m_animationData.getAnimationName() + ".csb";
}

float ITransformAnimationDataProvider::getDuration() const { return m_transformerTileIntoGridAnimationData->m_duration; }

float ITransformAnimationDataProvider::getInterval() const { return m_transformerTileIntoGridAnimationData->m_interval; }

bool ITransformAnimationDataProvider::isParallel() const { return getInterval() == 0.0f; }

std::string ITransformAnimationDataProvider::getSoundName() const {
    return m_transformerTileIntoGridAnimationData->m_animationData.getSoundName();
}
