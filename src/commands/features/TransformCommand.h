#pragma once

#include <map>
#include <memory>
#include <vector>

#include "commands/Command.h"
#include "engine/base/RefPtr.h"
#include "spin/TilePosition.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/transform/TransformationPositionData.h"

class AnimationData;
class GridProvider;
class IGridLayerOperations;
class ITransformAnimationDataProvider;
class SoundEngine;
class SpinnerStateContainer;
class TilePositionProvider;
class TransformIntoGridAnimationManager;
struct TransformIntoGridAnimationData;

namespace engine {
class Node;
class SkeletonNode;
}  // namespace engine

// Shows the tiles that the spin transformed (the outcome is already changed): a level-wide
// animation when the level has one, else projectiles flying into the grid when the level has
// them for this kind of transformation (from the grid scene's "TransformIntoGridStartPlaceholder"
// for a game mode's transformations, from each transformer tile for a transformer's), and a
// transform animation on each transformed position, started by its projectile's arrival when
// there are projectiles. Completes when the last position has finished, inside `start` when
// nothing was transformed.
//
// The transformed positions are read when the command is built, right after the spin, from the
// state current then. A level-wide animation that signals "NextAnimationEvent" more than once
// starts the position animations only at the first signal. Projectiles are made with the
// command only when they will fly: not beside a level-wide animation, and not over a grid
// provider that builds no grid layer (the command machinery's own tests).
class TransformCommand : public Command {
public:
    static constexpr const char* kLevelWideAnimationName = "level-wide";
    static constexpr const char* kTransformIntoGridStartPlaceholderName = "TransformIntoGridStartPlaceholder";

    TransformCommand(const GridProvider& gridProvider, const SpinnerStateContainer& spinnerStateContainer,
                     engine::Node* transformLayer, SoundEngine& soundEngine, const AnimationData& levelWideAnimation,
                     const AnimationData& positionAnimation,
                     std::shared_ptr<TransformIntoGridAnimationData> transformIntoGridAnimationData,
                     std::shared_ptr<TransformIntoGridAnimationData> transformerTileIntoGridAnimationData,
                     float animationScale, IGridLayerOperations& gridLayer);
    ~TransformCommand() override;

    // Positions still to animate, in position order.
    std::vector<TilePosition> getTransformableTilePositions() const;

protected:
    void virtualStart() override;

private:
    void detectTransformTileAndPositionPairContainer();
    void detectTransformTileAndPositionPair(const SimulationTile& simulationTile, const TilePosition& position);
    bool isTransformIntoGridAnimationOccurred() const;
    bool isTransformerTileIntoGridAnimationOccurred() const;
    std::shared_ptr<ITransformAnimationDataProvider> getTransformAnimationDataProvider(
        const TilePositionProvider& tilePositionProvider) const;

    void playTransformAnimations();
    void playLevelWideTransformAnimation();
    void setAnimationListener(engine::SkeletonNode* animation);
    void startPositionAnimationsOnce();
    void playTransformIntoGridAnimation();
    void playTransformPositionAnimation(const TilePosition& position);
    void playTransformAnimationOnAllPositions();
    void processComplete(const TilePosition& position);

    const GridProvider& m_gridProvider;
    const SpinnerStateContainer& m_spinnerStateContainer;
    engine::Node* m_transformLayer;
    SoundEngine& m_soundEngine;
    const AnimationData& m_levelWideAnimation;
    const AnimationData& m_positionAnimation;
    std::shared_ptr<TransformIntoGridAnimationData> m_transformIntoGridAnimationData;
    std::shared_ptr<TransformIntoGridAnimationData> m_transformerTileIntoGridAnimationData;
    std::map<TilePosition, SimulationTile> m_transformableTilePositionToSimulationTile;
    std::vector<TransformationPositionData> m_transformerTileTransformeationDataContainer;
    float m_animationScale;
    IGridLayerOperations& m_gridLayer;
    // Null without projectiles for this spin.
    std::unique_ptr<TransformIntoGridAnimationManager> m_transformIntoGridAnimationManager;
    engine::RefPtr<engine::SkeletonNode> m_levelWideAnimationNode;
    bool m_arePositionAnimationsStarted = false;
};
