#pragma once

#include <string>

// How a reward of one kind travels from an opened box into the HUD. The three names are editor
// scenes of the flying element and of the hit effects on the box and at the HUD.
struct BoxToHudAnimationAssetsConfig {
    std::string m_flyAnimation;
    std::string m_hitRewardAnimation;
    std::string m_hitHudAnimation;
    bool m_showRewardOnFly = false;
    std::string m_comment;
    float m_movementDuration = -1.0f;  // seconds; 0 or less: derived from the flight distance
    std::string m_flySfx;

    // A record with no scene and nothing shown on the flight means: this kind does not travel.
    bool hasAnimation() const {
        return !m_flyAnimation.empty() || !m_hitRewardAnimation.empty() || !m_hitHudAnimation.empty() ||
               m_showRewardOnFly;
    }
};
