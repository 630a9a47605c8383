#pragma once

#include <functional>
#include <string>

#include "engine/base/WeakRef.h"

class SoundEngine;

namespace engine {
class Node;
class Timeline;
}  // namespace engine

// The level-wide timeline animations of a grid scene's level animation layer: opening,
// background loop, random, trigger and the two transitions. Each is the timeline of a child
// node named after the animation, playing the animation of that same name with its sound from
// the level's "Common" animation sounds. Every one is optional: a missing one calls a caller's
// callback at once.
//
// The timelines stay owned by their nodes; the manager holds them weakly, so a timeline whose
// scene was discarded reads as absent.
class LevelCommonAnimationManager {
public:
    using Callback = std::function<void()>;

    static const std::string m_openingLevelAnimation;       // "OpeningLevelAnimation"
    static const std::string m_backgroundLoopingAnimation;  // "BackgroundLoopingAnimation"
    static const std::string m_randomAnimation;             // "RandomAnimation"
    static const std::string m_triggerAnimation;            // "TriggerAnimation"
    static const std::string m_transitionInAnimation;       // "TransitionInAnimation"
    static const std::string m_transitionOutAnimation;      // "TransitionOutAnimation"

    explicit LevelCommonAnimationManager(SoundEngine& soundEngine);
    LevelCommonAnimationManager(const LevelCommonAnimationManager&) = delete;
    LevelCommonAnimationManager& operator=(const LevelCommonAnimationManager&) = delete;

    // --- Finding the timelines -----------------------------------------------------------
    // Forgets the previous layer; with a node, looks its six timelines up.
    void init(engine::Node* levelAnimationLayer);
    void reset();
    void initOpeningLevelActionTimeline();
    void initBackgroundLoopingActionTimeline();
    void initRandomActionTimeline();
    void initTriggerActionTimeline();
    void initTransitionInActionTimeline();
    void initTransitionOutActionTimeline();
    // The timeline of the stored layer's child of that name, not stored; null without a layer.
    engine::Timeline* initActionTimeline(const std::string& name) const;
    // The timeline that runs on the node's child of that name under the child's tag; null when
    // there is no such child. A child without a timeline is a broken scene.
    engine::Timeline* getActionTimeline(engine::Node* node, const std::string& name) const;

    // --- Playing -------------------------------------------------------------------------
    // Each callback runs at the timeline's last frame, or at once without the timeline.
    void startOpeningLevelAnimation(Callback callback);
    void startTriggerAnimation(Callback callback);
    // Loops until its scene is discarded; a second start while it plays changes nothing.
    void startBackgroundLoopingAnimation();
    void startRandomAnimation();
    // The transition node is drawn above the whole grid while it plays: it is lifted under the
    // layer's grandparent and put back on top of the layer before the callback runs.
    void startTransitionInAnimation(Callback callback);
    void startTransitionOutAnimation(Callback callback);

    void startAnimationWithCallback(engine::Timeline* timeline, const std::string& animationName,
                                    const std::string& soundKey, Callback callback);
    void startAnimationIfExist(engine::Timeline* timeline, const std::string& animationName,
                               const std::string& soundKey, bool looping);
    // Moves the child under the parent, above its other children, at the same screen position.
    void reparent(engine::Node* parent, engine::Node* child);

    // --- Questions -----------------------------------------------------------------------
    // Seconds: the transition-out timeline's duration in frames divided by 60; 0 without it.
    float getTransitionOutAnimationDuration() const;
    // Whether a level animation layer (any, not only the stored one) has the transition child.
    static bool isTransitionInAnimationDefined(const engine::Node* node);
    static bool isTransitionOutAnimationDefined(const engine::Node* node);

private:
    void startTransition(const std::string& name, engine::Timeline* timeline, const std::string& soundKey,
                         Callback callback);

    SoundEngine& m_soundEngine;
    engine::WeakRef<engine::Node> m_levelAnimationLayer;
    engine::WeakRef<engine::Timeline> m_openingLevelActionTimeline;
    engine::WeakRef<engine::Timeline> m_backgroundLoopingActionTimeline;
    engine::WeakRef<engine::Timeline> m_randomActionTimeline;
    engine::WeakRef<engine::Timeline> m_triggerActionTimeline;
    engine::WeakRef<engine::Timeline> m_transitionInActionTimeline;
    engine::WeakRef<engine::Timeline> m_transitionOutActionTimeline;
};
