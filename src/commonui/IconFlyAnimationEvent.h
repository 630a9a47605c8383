#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/textures/SpriteFrame.h"

// The request of a coin or gem flight, sent as the user data of the custom event
// "IconFlyAnimationEvent" and valid only during that synchronous dispatch. Senders set the
// kind and the start; the receiver fills in the end (its counter) before playing the flight.
class IconFlyAnimationEvent {
public:
    enum AnimationType : int { COINS = 0, GEMS = 1 };

    static constexpr const char* kEventName = "IconFlyAnimationEvent";
    static constexpr const char* kSpriteSheet = "CommonResource8.plist";

    // Adds the icon sheet to the sprite-frame cache first; any type but COINS flies gems.
    IconFlyAnimationEvent(AnimationType type, const engine::Vec2& startPosition);

    AnimationType m_animationType;
    engine::RefPtr<engine::SpriteFrame> m_iconSpriteFrame;
    engine::Vec2 m_startPosition;  // world space
    engine::Vec2 m_endPosition;    // world space; (0, 0) leaves the choice to the receiver
    int m_iconCount = 20;
    float m_flightDuration = 0.6f;  // seconds per icon
    bool m_isWideSpread = false;
    bool m_playIconSound = true;
    std::function<void()> m_onComplete;  // after the last icon; may be empty
};
