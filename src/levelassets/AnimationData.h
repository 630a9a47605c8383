#pragma once

#include <string>

// A skeletal animation paired with the sound played with it. A default record has both names
// empty and stands for "not configured"; a record built from two names has both.
class AnimationData {
public:
    AnimationData() = default;
    // Both names must be non-empty (a settings rule, so a downloaded file is refused, not fatal).
    AnimationData(std::string animationName, std::string soundName);

    // Reading a name of a record that is not configured is a fault of the caller.
    const std::string& getAnimationName() const;
    const std::string& getSoundName() const;

    bool isConfigured() const { return !m_animationName.empty() && !m_soundName.empty(); }

    bool operator==(const AnimationData& other) const = default;

private:
    std::string m_animationName;
    std::string m_soundName;
};
