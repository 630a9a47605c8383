#pragma once

#include <string>

#include "engine/base/WeakRef.h"

class SoundEngine;

namespace engine {
class Node;
class Timeline;
}  // namespace engine

// The level-wide timeline animations of a grid scene's level animation layer: each is the
// timeline of a child node named after the animation. Every one is optional.
//
// The timelines stay owned by their nodes; the manager holds them weakly, so a timeline whose
// scene was discarded reads as absent.
class LevelCommonAnimationManager {
public:
    static const std::string m_openingLevelAnimation;       // "OpeningLevelAnimation"
    static const std::string m_backgroundLoopingAnimation;  // "BackgroundLoopingAnimation"
    static const std::string m_randomAnimation;             // "RandomAnimation"
    static const std::string m_triggerAnimation;            // "TriggerAnimation"
    static const std::string m_transitionInAnimation;       // "TransitionInAnimation"
    static const std::string m_transitionOutAnimation;      // "TransitionOutAnimation"

    explicit LevelCommonAnimationManager(SoundEngine& soundEngine);
    LevelCommonAnimationManager(const LevelCommonAnimationManager&) = delete;
    LevelCommonAnimationManager& operator=(const LevelCommonAnimationManager&) = delete;

    // Forgets the previous layer; with a node, looks its six timelines up.
    void init(engine::Node* levelAnimationLayer);
    void reset();

    // The timeline that runs on the node's child of that name under the child's tag; null when
    // there is no such child. A child without a timeline is a broken scene.
    engine::Timeline* getActionTimeline(engine::Node* node, const std::string& name) const;

    // Seconds: the transition-out timeline's duration in frames divided by 60; 0 without it.
    float getTransitionOutAnimationDuration() const;

    // Whether a level animation layer (any, not only the stored one) has the transition child.
    static bool isTransitionInAnimationDefined(const engine::Node* node);
    static bool isTransitionOutAnimationDefined(const engine::Node* node);

private:
    SoundEngine& m_soundEngine;
    engine::WeakRef<engine::Node> m_levelAnimationLayer;
    engine::WeakRef<engine::Timeline> m_openingLevelActionTimeline;
    engine::WeakRef<engine::Timeline> m_backgroundLoopingActionTimeline;
    engine::WeakRef<engine::Timeline> m_randomActionTimeline;
    engine::WeakRef<engine::Timeline> m_triggerActionTimeline;
    engine::WeakRef<engine::Timeline> m_transitionInActionTimeline;
    engine::WeakRef<engine::Timeline> m_transitionOutActionTimeline;
};
