#pragma once

#include <functional>
#include <memory>

#include "engine/base/RefPtr.h"
#include "levelassets/ITransformAnimationDataProvider.h"

class TilePositionProvider;

namespace engine {
class Action;
class FiniteAction;
class Timeline;
}  // namespace engine

// Flies a provider's projectiles into the grid, each looping its "projectileTrail" timeline:
// all at once (one sound) or one every interval (a sound each), each shown when its flight
// begins, removed on arrival, and followed by the per-tile callback in list order. Plays once;
// nothing reports the end of the whole animation, the caller counts the callbacks.
//
// Flights still running when the manager goes finish without calling back, so no callback
// reaches a finished owner.
class TransformIntoGridAnimationManager {
public:
    using Callback = std::function<void(const TilePosition&)>;

    static constexpr const char* m_projectileLoopingAnimationName = "projectileTrail";
    // Between a projectile's arrival and its removal.
    static constexpr float kRemoveDelay = 0.001f;

    TransformIntoGridAnimationManager(engine::Node* transformAnimationLayer,
                                      const TilePositionProvider& tilePositionProvider,
                                      std::shared_ptr<ITransformAnimationDataProvider> transformAnimationDataProvider);
    ~TransformIntoGridAnimationManager();
    TransformIntoGridAnimationManager(const TransformIntoGridAnimationManager&) = delete;
    TransformIntoGridAnimationManager& operator=(const TransformIntoGridAnimationManager&) = delete;

    void setTransformIntoGridAnimationCallback(const Callback& callback);
    void playProjectileAnimation();

    // Steps.
    void initProjectileStartPositions();
    void playProjectileTimelineAnimations();
    void playProjectileTimelineAnimation(engine::Timeline* timeline) const;
    engine::Timeline* createProjectileTimeline() const;
    void moveProjectiles();
    void playSound() const;
    engine::FiniteAction* createProjectileMovingSequence();
    std::vector<engine::FiniteAction*> createProjectileMovingActionContainer();
    engine::FiniteAction* createProjectileMovingAction(size_t index);
    engine::FiniteAction* createMoveToAction(size_t index);
    void callAnimationCallback(const TilePosition& tilePosition) const;

private:
    engine::RefPtr<engine::Node> m_transformAnimationLayer;
    const TilePositionProvider& m_tilePositionProvider;
    ITransformAnimationDataProvider::TilePositionToProjectileNodeContainer m_tilePositionToProjectileNodeContainer;
    Callback m_animationCallback;
    std::shared_ptr<ITransformAnimationDataProvider> m_transformAnimationDataProvider;
    // Shared with the flights' calls, which do nothing once the manager is gone.
    std::shared_ptr<bool> m_isAlive = std::make_shared<bool>(true);
};
