/*
 * Turns the provider's list of tiles and hidden nodes into one action tree on the layer. The list
 * is fetched first, then the nodes get their looping timelines, then one flight is built per list
 * entry and all are run together, with growing delays when they are not parallel. The layer runs
 * that tree, not this object, so the deferred calls carry a share of the alive flag and look at it
 * before touching the manager. The callback has to be set before the first flight lands.
 */
#include "levelassets/TransformIntoGridAnimationManager.h"

#include "commonui/SoundsHandler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "gamescene/TilePositionProvider.h"

TransformIntoGridAnimationManager::TransformIntoGridAnimationManager(
    engine::Node* transformAnimationLayer, const TilePositionProvider& tilePositionProvider,
    std::shared_ptr<ITransformAnimationDataProvider> transformAnimationDataProvider)
    : m_transformAnimationLayer(transformAnimationLayer),
      m_tilePositionProvider(tilePositionProvider),
      m_transformAnimationDataProvider(std::move(transformAnimationDataProvider)) {
    GAME_ASSERT(m_transformAnimationLayer != nullptr, "m_transformAnimationLayer != nullptr");
}

// The pending lambdas own a share of this flag, so it outlives the manager and they can still read
// it.
TransformIntoGridAnimationManager::~TransformIntoGridAnimationManager() { *m_isAlive = false; }

void TransformIntoGridAnimationManager::setTransformIntoGridAnimationCallback(const Callback& callback) {
    GAME_ASSERT(callback != nullptr, "callback");
    m_animationCallback = callback;
}

void TransformIntoGridAnimationManager::playProjectileAnimation() {
    // Has to come first: the two steps after it assert that the list is filled.
    initProjectileStartPositions();
    playProjectileTimelineAnimations();
    moveProjectiles();
    // Staggered flights bring their own sound call in createProjectileMovingAction, so a sound
    // here as well would double the first one.
    if (m_transformAnimationDataProvider->isParallel()) {
        playSound();
    }
}

void TransformIntoGridAnimationManager::initProjectileStartPositions() {
    // The list is not cleared after a run, so a second play on the same manager stops here.
    GAME_ASSERT(m_tilePositionToProjectileNodeContainer.empty(), "m_tilePositionToProjectileNodeContainer.empty()");
    m_tilePositionToProjectileNodeContainer = m_transformAnimationDataProvider->getTilePositionToProjectileNodeContainer();
}

void TransformIntoGridAnimationManager::playProjectileTimelineAnimations() {
    GAME_ASSERT(!m_tilePositionToProjectileNodeContainer.empty(), "!m_tilePositionToProjectileNodeContainer.empty()");
    for (const auto& [tilePosition, projectile] : m_tilePositionToProjectileNodeContainer) {
        engine::Timeline* timeline = createProjectileTimeline();
        if (timeline == nullptr) {
            continue;  // a scene without timelines flies without its trail
        }
        projectile->runAction(timeline);
        playProjectileTimelineAnimation(timeline);
    }
}

void TransformIntoGridAnimationManager::playProjectileTimelineAnimation(engine::Timeline* timeline) const {
    timeline->play(m_projectileLoopingAnimationName, true);
}

engine::Timeline* TransformIntoGridAnimationManager::createProjectileTimeline() const {
    return engine::SceneLoader::createTimeline(m_transformAnimationDataProvider->getProjectileCsbName());
}

void TransformIntoGridAnimationManager::moveProjectiles() {
    m_transformAnimationLayer->runAction(createProjectileMovingSequence());
}

void TransformIntoGridAnimationManager::playSound() const {
    SoundsHandler::playSfx(m_transformAnimationDataProvider->getSoundName(), false);
}

engine::FiniteAction* TransformIntoGridAnimationManager::createProjectileMovingSequence() {
    const std::vector<engine::FiniteAction*> projectileMovingActionContainer = createProjectileMovingActionContainer();
    GAME_ASSERT(!projectileMovingActionContainer.empty(), "!projectileMovingActionContainer.empty()");
    // A vector of derived pointers does not convert to a vector of base pointers, so the elements
    // are copied over for createWithActions.
    std::vector<engine::Action*> actions(projectileMovingActionContainer.begin(), projectileMovingActionContainer.end());
    // Spawn starts all flights at the same moment; the staggering comes from the delay at the head
    // of each one.
    engine::Sequence* projectileMoveSequence =
        engine::Sequence::createWithActions({engine::Spawn::createWithActions(actions)});
    GAME_ASSERT(projectileMoveSequence != nullptr, "projectileMoveSequence != nullptr");
    return projectileMoveSequence;
}

std::vector<engine::FiniteAction*> TransformIntoGridAnimationManager::createProjectileMovingActionContainer() {
    GAME_ASSERT(!m_tilePositionToProjectileNodeContainer.empty(), "!m_tilePositionToProjectileNodeContainer.empty()");
    std::vector<engine::FiniteAction*> actions;
    // The index is both the place in the list and the launch number from which the delay is worked
    // out.
    for (size_t index = 0; index < m_tilePositionToProjectileNodeContainer.size(); ++index) {
        actions.push_back(createProjectileMovingAction(index));
    }
    return actions;
}

engine::FiniteAction* TransformIntoGridAnimationManager::createProjectileMovingAction(size_t index) {
    std::vector<engine::Action*> steps;
    if (!m_transformAnimationDataProvider->isParallel()) {
        // Counted from the common start, not from the launch before: with an interval of 0.2 s,
        // flights 0, 1 and 2 wait 0, 0.2 and 0.4 s.
        steps.push_back(engine::Delay::create(static_cast<float>(index) * m_transformAnimationDataProvider->getInterval()));
        steps.push_back(engine::CallFunction::create([this, alive = m_isAlive] {
            if (*alive) playSound();
        }));
    }
    steps.push_back(createMoveToAction(index));
    return engine::Sequence::createWithActions(steps);
}

engine::FiniteAction* TransformIntoGridAnimationManager::createMoveToAction(size_t index) {
    const auto& [tilePosition, projectile] = m_tilePositionToProjectileNodeContainer[index];
    // The tile's global position, used as a place in the layer as it stands.
    const engine::Vec2 destination = m_tilePositionProvider.getTileGlobalPosition(tilePosition);
    // The lambda below takes this copy by value, so its tile does not depend on the list.
    const TilePosition target = tilePosition;
    // TargetedAction applies the inner steps to the projectile although the layer runs the tree.
    // The callback is a separate step outside it, so it follows the removal of the node: with a
    // duration of 0.7 s it comes 0.701 s after the flight begins, kRemoveDelay included.
    return engine::Sequence::create(
        engine::TargetedAction::create(
            projectile.get(), engine::Sequence::create(engine::Show::create(),
                                                       engine::MoveTo::create(m_transformAnimationDataProvider->getDuration(), destination),
                                                       engine::Delay::create(kRemoveDelay), engine::RemoveSelf::create())),
        engine::CallFunction::create([this, target, alive = m_isAlive] {
            if (*alive) callAnimationCallback(target);
        }));
}

void TransformIntoGridAnimationManager::callAnimationCallback(const TilePosition& tilePosition) const {
    // Checked on landing rather than at the start, so a run without a callback stops when the
    // first projectile arrives.
    GAME_ASSERT(m_animationCallback != nullptr, "m_animationCallback");
    m_animationCallback(tilePosition);
}
