/*
 * Enforces the name pair at both ends: the constructor refuses empty names, and the getters assert
 * that there is a name to return.
 */
#include "levelassets/AnimationData.h"

#include <utility>

#include "engine/base/Assert.h"
#include "level/parser/SettingsRule.h"

AnimationData::AnimationData(std::string animationName, std::string soundName)
    : m_animationName(std::move(animationName)), m_soundName(std::move(soundName)) {
    // Checks the members, as the parameters have already been moved from.
    SETTINGS_RULE(!m_animationName.empty(), "!animationName.empty()");
    SETTINGS_RULE(!m_soundName.empty(), "!soundName.empty()");
}

const std::string& AnimationData::getAnimationName() const {
    GAME_ASSERT(!m_animationName.empty(), "!m_animationName.empty()");
    return m_animationName;
}

const std::string& AnimationData::getSoundName() const {
    GAME_ASSERT(!m_soundName.empty(), "!m_soundName.empty()");
    return m_soundName;
}
