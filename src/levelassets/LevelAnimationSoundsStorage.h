#pragma once

#include <map>
#include <string>

#include "levelassets/LevelAnimationSounds.h"

// The timeline animation sounds of one level, per animations type ("Common", "PerReel"). A type
// or an animation that is not configured has no sound: its lookup is empty and never fails.
class LevelAnimationSoundsStorage {
public:
    void setLevelAnimation(const std::string& animationsType, std::map<std::string, std::string> animationSoundNames);
    bool hasLevelAnimation(const std::string& animationsType) const;
    std::string getAnimstionSoundFileName(const std::string& animationsType, const std::string& animationName) const;

private:
    std::map<std::string, LevelAnimationSounds> m_levelAnimationTypeToAnimationSounds;
};
