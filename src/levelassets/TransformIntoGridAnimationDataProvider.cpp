/*
 * Builds one hidden projectile node per target tile during construction and keeps the pairs of
 * tile and node for whoever plays the flights. Each node is put on the layer, scaled and placed at
 * the common start point first, and only then turned. The getter returns the finished list by
 * value; it makes no new nodes.
 */
#include "levelassets/TransformIntoGridAnimationDataProvider.h"

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "levelassets/TransformIntoGridAnimationData.h"

TransformIntoGridAnimationDataProvider::TransformIntoGridAnimationDataProvider(
    engine::Node* transformAnimationLayer, float animationScale, const TilePositionProvider& tilePositionProvider,
    std::shared_ptr<TransformIntoGridAnimationData> transformIntoGridAnimationData,
    const std::vector<TilePosition>& tilePositions, const engine::Node* projectileStartNode)
    : ITransformAnimationDataProvider(transformAnimationLayer, animationScale, tilePositionProvider,
                                      std::move(transformIntoGridAnimationData)),
      m_projectileStartNode(projectileStartNode) {
    // Runs in the body because the build reads the layer, the scale and the record held by the
    // base, and m_projectileStartNode.
    initTilePositionToProjectileNodeContainer(tilePositions);
}

ITransformAnimationDataProvider::TilePositionToProjectileNodeContainer
TransformIntoGridAnimationDataProvider::getTilePositionToProjectileNodeContainer() const {
    return m_tilePositionToProjectileNodeContainer;
}

void TransformIntoGridAnimationDataProvider::initTilePositionToProjectileNodeContainer(
    const std::vector<TilePosition>& tilePositions) {
    // Checked once ahead of the loop, so it applies to an empty list of tiles too.
    GAME_ASSERT(m_transformerTileIntoGridAnimationData->isAnimationConfigured(),
                "transformerTileIntoGridAnimationData->isAnimationConfigured()");
    for (const TilePosition& tilePosition : tilePositions) {
        engine::Node* projectile = createProjectile();
        // The angle is asked for once the node stands at its start point, the near end of its
        // flight line.
        projectile->setRotation(getProjectileRotation(projectile, tilePosition));
        m_tilePositionToProjectileNodeContainer.emplace_back(tilePosition, projectile);
    }
}

engine::Node* TransformIntoGridAnimationDataProvider::createProjectile() const {
    engine::Node* projectileNode = engine::SceneLoader::createNode(getProjectileCsbName());
    // Checked as for transformer projectiles: a missing scene would otherwise crash on first use.
    GAME_ASSERT(projectileNode != nullptr, "projectileNode != nullptr");
    m_transformAnimationLayer->addChild(projectileNode);
    projectileNode->setScale(m_animationScale);
    // Stays hidden until the Show step of its flight, so waiting projectiles do not pile up
    // visibly at the start point.
    projectileNode->setVisible(false);
    projectileNode->setPosition(getProjectileStartPosition());
    return projectileNode;
}

engine::Vec2 TransformIntoGridAnimationDataProvider::getProjectileStartPosition() const {
    if (m_projectileStartNode != nullptr) {
        // A zero vector is the start node's own origin, expressed here in world space.
        return m_projectileStartNode->toWorldSpace(engine::Vec2());
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A visible size of 1000 by 600 gives (500, 600).
    return engine::Vec2(visible.width / 2, visible.height);
}
