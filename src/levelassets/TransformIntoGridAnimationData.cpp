/*
 * Checks the timing of a flight record as it is constructed, after both values have been stored in
 * their members.
 */
#include "levelassets/TransformIntoGridAnimationData.h"

#include "level/parser/SettingsRule.h"

TransformIntoGridAnimationData::TransformIntoGridAnimationData(const AnimationData& animationData, float duration,
                                                               float interval)
    : m_animationData(animationData), m_duration(duration), m_interval(interval) {
    SETTINGS_RULE(m_duration > 0, "m_duration > 0");
    // An interval of 0 passes: launches then follow without a wait.
    SETTINGS_RULE(m_interval >= 0, "m_interval >= 0");
}
