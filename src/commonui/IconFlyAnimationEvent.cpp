/*
 * Prepares an icon flight by loading the sheet before the lookup, since frames are found by name
 * among those already cached.
 */
#include "commonui/IconFlyAnimationEvent.h"

#include "engine/textures/SpriteFrameCache.h"

IconFlyAnimationEvent::IconFlyAnimationEvent(AnimationType type, const engine::Vec2& startPosition)
    : m_animationType(type), m_startPosition(startPosition) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesFromFile(kSpriteSheet);
    m_iconSpriteFrame = frames->getSpriteFrame(type == COINS ? "Common_Coin.png" : "Common_Gem.png");
}
