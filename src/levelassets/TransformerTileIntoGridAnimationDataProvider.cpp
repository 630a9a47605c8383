/*
 * Builds one hidden projectile per transformation during construction. An entry names two tiles:
 * the transformer, which decides where the node is placed, and the target, which decides its
 * rotation and is stored beside it. The finished pairs stay in the base's list and are returned by
 * value.
 */
#include "levelassets/TransformerTileIntoGridAnimationDataProvider.h"

#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "gamescene/SpinItem.h"
#include "gamescene/TilePositionProvider.h"
#include "levelassets/TransformerTileIntoGridAnimationData.h"

TransformerTileIntoGridAnimationDataProvider::TransformerTileIntoGridAnimationDataProvider(
    engine::Node* transformAnimationLayer, float animationScale, const TilePositionProvider& tilePositionProvider,
    std::shared_ptr<TransformIntoGridAnimationData> transformerTileIntoGridAnimationData,
    const std::vector<TransformationPositionData>& transformationPositions)
    : ITransformAnimationDataProvider(transformAnimationLayer, animationScale, tilePositionProvider,
                                      std::move(transformerTileIntoGridAnimationData)) {
    initTilePositionToProjectileNodeContainer(transformationPositions);
}

ITransformAnimationDataProvider::TilePositionToProjectileNodeContainer
TransformerTileIntoGridAnimationDataProvider::getTilePositionToProjectileNodeContainer() const {
    return m_tilePositionToProjectileNodeContainer;
}

void TransformerTileIntoGridAnimationDataProvider::initTilePositionToProjectileNodeContainer(
    const std::vector<TransformationPositionData>& transformationPositions) {
    // Stops before any node is made, and applies to an empty list of transformations too.
    GAME_ASSERT(m_transformerTileIntoGridAnimationData->isAnimationConfigured(),
                "transformerTileIntoGridAnimationData->isAnimationConfigured()");
    for (const TransformationPositionData& transformation : transformationPositions) {
        engine::Node* projectile = createProjectile(transformation.transformerPosition);
        projectile->setRotation(getProjectileRotation(projectile, transformation.position));
        // Just the target is kept, as the transformer's position has done its work once the node
        // is placed. Two entries with the same transformer give two nodes at the same start point.
        m_tilePositionToProjectileNodeContainer.emplace_back(transformation.position, projectile);
    }
}

engine::Node* TransformerTileIntoGridAnimationDataProvider::createProjectile(
    const TilePosition& transformerPosition) const {
    engine::Node* projectileNode = engine::SceneLoader::createNode(getProjectileCsbName());
    GAME_ASSERT(projectileNode != nullptr, "projectileNode != nullptr");
    m_transformAnimationLayer->addChild(projectileNode);
    projectileNode->setScale(m_animationScale);
    projectileNode->setVisible(false);
    // The point is in the layer's own space, which is what the position of a child of the layer is
    // measured in.
    projectileNode->setPosition(getProjectileStartPosition(transformerPosition));
    return projectileNode;
}

engine::Vec2 TransformerTileIntoGridAnimationDataProvider::getProjectileStartPosition(
    const TilePosition& transformerPosition) const {
    // Converted from global to layer space first, so that the offset is added in the coordinates
    // the projectile uses.
    const engine::Vec2 tile =
        m_transformAnimationLayer->toNodeSpace(m_tilePositionProvider.getTileGlobalPosition(transformerPosition));
    // Precondition: an item stands at the transformer's position when the provider is built, since
    // its bounding box supplies the size.
    const engine::Size size = m_tilePositionProvider.getSpinItemAtPosition(transformerPosition)->getBoundingBox().size;
    // Only the derived record carries the relative start; the cast checks no more than null.
    const auto* data = static_cast<const TransformerTileIntoGridAnimationData*>(m_transformerTileIntoGridAnimationData.get());
    GAME_ASSERT(data != nullptr, "Check is data valid in parent or is casting from parent data field");
    const engine::Vec2& relative = data->m_relativeStartPosition;
    // A tile at (100, 200) with a box of 80 by 60 and a relative start of (0.5, -1) gives (100 +
    // 20, 200 - 30) = (120, 170).
    return engine::Vec2(tile.x + size.width * 0.5f * relative.x, tile.y + size.height * 0.5f * relative.y);
}
