#pragma once

#include "levelassets/AnimationData.h"

// The projectiles of a transform-into-grid animation: their animation and sound, how long one
// flight takes and the time between two launches (seconds).
struct TransformIntoGridAnimationData {
    static constexpr float kDefaultDuration = 0.7f;

    AnimationData m_animationData;
    float m_duration = kDefaultDuration;
    float m_interval = 0.0f;

    TransformIntoGridAnimationData() = default;
    // Requires a positive duration and an interval of at least 0.
    TransformIntoGridAnimationData(const AnimationData& animationData, float duration, float interval);

    // Both the projectile's animation name and its sound name are set.
    bool isAnimationConfigured() const { return m_animationData.isConfigured(); }
};
