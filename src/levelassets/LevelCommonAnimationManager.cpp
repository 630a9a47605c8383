/*
 * Finds the named timelines of a level scene once, in init, and then plays them on request
 * together with their sounds. The start methods end in one of two players: one reports the last
 * frame through a callback, the other reports nothing. Transitions first pass through
 * startTransition, which moves their node higher in the scene tree while they play. Before init,
 * and after reset, each start finds no timeline and takes its empty path. Layer and timelines are
 * weak references, so they are read again at each use and never kept as plain pointers between
 * calls.
 */
#include "levelassets/LevelCommonAnimationManager.h"

#include <utility>

#include "commonui/HandleParticleSystem.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Node.h"
#include "levelassets/LevelAnimationSounds.h"
#include "levelassets/SoundEngine.h"

namespace {

constexpr float kTimelineFramesPerSecond = 60.0f;

}  // namespace

// Each of these strings is used twice, to find the child node and to choose the animation on its
// timeline. Changing one here needs the same change in both places of the scene.
const std::string LevelCommonAnimationManager::m_openingLevelAnimation = "OpeningLevelAnimation";
const std::string LevelCommonAnimationManager::m_backgroundLoopingAnimation = "BackgroundLoopingAnimation";
const std::string LevelCommonAnimationManager::m_randomAnimation = "RandomAnimation";
const std::string LevelCommonAnimationManager::m_triggerAnimation = "TriggerAnimation";
const std::string LevelCommonAnimationManager::m_transitionInAnimation = "TransitionInAnimation";
const std::string LevelCommonAnimationManager::m_transitionOutAnimation = "TransitionOutAnimation";

LevelCommonAnimationManager::LevelCommonAnimationManager(SoundEngine& soundEngine) : m_soundEngine(soundEngine) {}

void LevelCommonAnimationManager::init(engine::Node* levelAnimationLayer) {
    // Comes before the null check, so a call without a layer leaves the manager empty instead of
    // still pointing at the previous scene.
    reset();
    if (levelAnimationLayer == nullptr) {
        return;
    }
    // Must be set before the lookups below, which read the layer from this member; in the other
    // order all six would come back null.
    m_levelAnimationLayer.reset(levelAnimationLayer);
    initOpeningLevelActionTimeline();
    initBackgroundLoopingActionTimeline();
    initRandomActionTimeline();
    initTriggerActionTimeline();
    initTransitionInActionTimeline();
    initTransitionOutActionTimeline();
}

// Drops the references only. A timeline that is playing isn't stopped here, and a callback already
// handed to it isn't withdrawn.
void LevelCommonAnimationManager::reset() {
    m_levelAnimationLayer.reset();
    m_openingLevelActionTimeline.reset();
    m_backgroundLoopingActionTimeline.reset();
    m_randomActionTimeline.reset();
    m_triggerActionTimeline.reset();
    m_transitionInActionTimeline.reset();
    m_transitionOutActionTimeline.reset();
}

// A null result is stored as well, so repeating a lookup after its child has gone clears the old
// reference. The other five lookups work the same way.
void LevelCommonAnimationManager::initOpeningLevelActionTimeline() {
    m_openingLevelActionTimeline.reset(initActionTimeline(m_openingLevelAnimation));
}

void LevelCommonAnimationManager::initBackgroundLoopingActionTimeline() {
    m_backgroundLoopingActionTimeline.reset(initActionTimeline(m_backgroundLoopingAnimation));
}

void LevelCommonAnimationManager::initRandomActionTimeline() {
    m_randomActionTimeline.reset(initActionTimeline(m_randomAnimation));
}

void LevelCommonAnimationManager::initTriggerActionTimeline() {
    m_triggerActionTimeline.reset(initActionTimeline(m_triggerAnimation));
}

void LevelCommonAnimationManager::initTransitionInActionTimeline() {
    m_transitionInActionTimeline.reset(initActionTimeline(m_transitionInAnimation));
}

void LevelCommonAnimationManager::initTransitionOutActionTimeline() {
    m_transitionOutActionTimeline.reset(initActionTimeline(m_transitionOutAnimation));
}

engine::Timeline* LevelCommonAnimationManager::initActionTimeline(const std::string& name) const {
    engine::Node* layer = m_levelAnimationLayer.get();
    return layer == nullptr ? nullptr : getActionTimeline(layer, name);
}

engine::Timeline* LevelCommonAnimationManager::getActionTimeline(engine::Node* node, const std::string& name) const {
    GAME_ASSERT(node != nullptr, "node != nullptr");
    engine::Node* child = node->getChildByName(name);
    if (child == nullptr) {
        return nullptr;
    }
    engine::Timeline* timeline = engine::SceneLoader::getNodeTimeline(child);
    GAME_ASSERT(timeline != nullptr, "ActionTimeline not found");
    // Done at lookup, so the handler is in place before a start method can play the timeline.
    HandleParticleSystem::setFrameEventCallFunc(timeline);
    return timeline;
}

void LevelCommonAnimationManager::startOpeningLevelAnimation(Callback callback) {
    startAnimationWithCallback(m_openingLevelActionTimeline.get(), m_openingLevelAnimation,
                               LevelAnimationSounds::Common::levelOpenAnimation, std::move(callback));
}

void LevelCommonAnimationManager::startTriggerAnimation(Callback callback) {
    startAnimationWithCallback(m_triggerActionTimeline.get(), m_triggerAnimation,
                               LevelAnimationSounds::Common::triggerAnimation, std::move(callback));
}

// The looping flag makes both the timeline and its sound repeat, and it also switches on the check
// that ignores a second start.
void LevelCommonAnimationManager::startBackgroundLoopingAnimation() {
    startAnimationIfExist(m_backgroundLoopingActionTimeline.get(), m_backgroundLoopingAnimation,
                          LevelAnimationSounds::Common::backgroundLoopingAnimation, true);
}

// Played once without a callback. Starting it again while it runs plays the sound and the timeline
// again, since the check for a running timeline covers looping ones only.
void LevelCommonAnimationManager::startRandomAnimation() {
    startAnimationIfExist(m_randomActionTimeline.get(), m_randomAnimation,
                          LevelAnimationSounds::Common::randomAnimation, false);
}

void LevelCommonAnimationManager::startTransitionInAnimation(Callback callback) {
    startTransition(m_transitionInAnimation, m_transitionInActionTimeline.get(),
                    LevelAnimationSounds::Common::transitionInAnimation, std::move(callback));
}

void LevelCommonAnimationManager::startTransitionOutAnimation(Callback callback) {
    startTransition(m_transitionOutAnimation, m_transitionOutActionTimeline.get(),
                    LevelAnimationSounds::Common::transitionOutAnimation, std::move(callback));
}

// Lifts the transition node out of the layer, plays it and puts it back. With a tree of screen,
// grid, layer and transition, the node hangs directly under the screen while it plays, beside the
// grid.
void LevelCommonAnimationManager::startTransition(const std::string& name, engine::Timeline* timeline,
                                                  const std::string& soundKey, Callback callback) {
    // Each step up the tree allows for a missing node, so a layer that isn't attached yet ends
    // with a null grandparent and takes the early exit below.
    engine::Node* layer = m_levelAnimationLayer.get();
    engine::Node* layerParent = layer != nullptr ? layer->getParent() : nullptr;
    engine::Node* grandparent = layerParent != nullptr ? layerParent->getParent() : nullptr;
    engine::Node* transition = layer != nullptr ? layer->getChildByName(name) : nullptr;
    if (timeline == nullptr || transition == nullptr || grandparent == nullptr) {
        // No transition, or no layer on screen to lift it out of: nothing to show.
        callback();
        return;
    }
    // From here until the last frame the node is no longer a child of the layer. A second start of
    // the same transition in that time doesn't find it and calls its callback at once.
    reparent(grandparent, transition);
    // The callback runs many frames later, when plain pointers to these nodes could dangle. The
    // manager itself is captured as a plain pointer, so it has to outlive the playing timeline.
    engine::WeakRef<engine::Node> weakLayer(layer);
    engine::WeakRef<engine::Node> weakTransition(transition);
    startAnimationWithCallback(timeline, name, soundKey, [this, weakLayer, weakTransition, callback]() {
        // The level's layer may have gone while the transition played (the grid was rebuilt):
        // there is nothing to move back into, and what waits for the end still hears it. The
        // node is not removed here: this runs inside its own timeline.
        if (weakLayer.get() != nullptr && weakTransition.get() != nullptr) {
            // Moved back before the callback, so that a callback which starts the transition again
            // or asks whether it is defined finds the node in its usual place.
            reparent(weakLayer.get(), weakTransition.get());
        }
        callback();
    });
}

void LevelCommonAnimationManager::startAnimationWithCallback(engine::Timeline* timeline,
                                                             const std::string& animationName,
                                                             const std::string& soundKey, Callback callback) {
    // Without a timeline the callback runs before this method returns, so callers must have their
    // own state ready before they start an animation. The callback must not be empty, as it is
    // called unchecked.
    if (timeline == nullptr) {
        callback();
        return;
    }
    m_soundEngine.playLevelAnimationSoundByName(LevelAnimationSounds::Common::kAnimationsType, soundKey, false);
    timeline->play(animationName, false);
    timeline->setLastFrameCallback(std::move(callback));
}

void LevelCommonAnimationManager::startAnimationIfExist(engine::Timeline* timeline, const std::string& animationName,
                                                        const std::string& soundKey, bool looping) {
    if (timeline == nullptr) {
        return;
    }
    // Without this check, repeated starts would ask for the looping sound again and restart the
    // running loop.
    if (looping && timeline->isPlaying()) {
        return;
    }
    m_soundEngine.playLevelAnimationSoundByName(LevelAnimationSounds::Common::kAnimationsType, soundKey, looping);
    timeline->play(animationName, looping);
}

void LevelCommonAnimationManager::reparent(engine::Node* parent, engine::Node* child) {
    GAME_ASSERT(parent != nullptr && child != nullptr, "Parent and child can't be null");
    // Worked out while the child still hangs under its old parent, because its world position
    // depends on that parent. A child at world (300, 200) under a new parent whose origin is at
    // (100, 50), with no scale or rotation, gets (200, 150). Only the position is converted, so
    // parents with different scales would change the child's size on screen.
    const engine::Vec2 position = parent->toNodeSpace(child->toWorldSpace(engine::Vec2(0, 0)));
    // Counted before the child joins: with three children numbered 0 to 2, the newcomer gets 3 and
    // is drawn above them.
    const int zOrder = static_cast<int>(parent->getChildrenCount());
    // Between leaving the old parent and joining the new one nothing else may own the node.
    child->retain();
    child->removeFromParent(false);
    parent->addChild(child, zOrder);
    child->setPosition(position);
    // Balances the retain above, and is due only now that the new parent holds the child.
    child->release();
}

float LevelCommonAnimationManager::getTransitionOutAnimationDuration() const {
    const engine::Timeline* timeline = m_transitionOutActionTimeline.get();
    if (timeline == nullptr) {
        return 0.0f;
    }
    // A timeline of 90 frames gives 1.5 seconds.
    return static_cast<float>(timeline->getDuration()) / kTimelineFramesPerSecond;
}

// Looks for the child node only. That the child also has a timeline is asserted in
// getActionTimeline, when the layer is initialised.
bool LevelCommonAnimationManager::isTransitionInAnimationDefined(const engine::Node* node) {
    return node != nullptr && node->getChildByName(m_transitionInAnimation) != nullptr;
}

bool LevelCommonAnimationManager::isTransitionOutAnimationDefined(const engine::Node* node) {
    return node != nullptr && node->getChildByName(m_transitionOutAnimation) != nullptr;
}
